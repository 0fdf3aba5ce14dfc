#pragma once
// A problem found in a text a person wrote (a level, a key script, a sheet source),
// pinned to the file, line and column where it shows, and its one written form.

#include <string>
#include <vector>

namespace scamper {

enum class Severity { error, warning };

// A place in a text file; line and column count from 1, and 0 leaves them out.
struct TextPlace {
  std::string file;
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  TextPlace place;
  std::string message;
  Severity severity = Severity::error;
};

using Diagnostics = std::vector<Diagnostic>;

// "file:line:column: error: message", the form editors and terminals know how to jump
// to; the parts of the place that are not known are left out.
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// "file:line", for messages that point back at an earlier definition.
std::string FileAndLine(const TextPlace& place);

}  // namespace scamper
