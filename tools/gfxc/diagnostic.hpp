#pragma once
// A problem found in a sheet source, pinned to the file, line and column where it shows.

#include <string>
#include <vector>

namespace gfxc {

// A place in a source file; line and column count from 1.
struct SourcePlace {
  std::string file;
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  SourcePlace place;
  std::string message;
};

using Diagnostics = std::vector<Diagnostic>;

// "file:line:column: message", the form editors and terminals know how to jump to.
std::string Format(const Diagnostic& diagnostic);

// "file:line", for messages that point back at an earlier definition.
std::string FileAndLine(const SourcePlace& place);

}  // namespace gfxc
