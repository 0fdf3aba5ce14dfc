#pragma once
// Key scripts for replays: one pass of the main loop per line.
//
//   U D L R   arrow keys pressed since the previous pass, any order
//   E         Escape held at the top of the pass: the run ends there
//   .         a pass with no key
//   *N        after a pass, N identical passes (N >= 1)
//   #         starts a comment; empty and comment-only lines are not passes

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/keys.hpp"

namespace scamper {

struct ScriptPass {
  Keys keys;
  bool escape = false;
  long long repeat = 1;
};

// A mistake at a 1-based line and byte column; bytes that do not print are
// shown escaped in the message ("\r", "\x00").
struct ScriptError {
  int line = 0;
  int column = 0;
  std::string message;
};

using KeyScript = std::vector<ScriptPass>;

std::variant<KeyScript, ScriptError> ParseKeyScript(std::string_view text);

// "path:line:column: message".
std::string FormatScriptError(const std::string& path, const ScriptError& error);

}  // namespace scamper
