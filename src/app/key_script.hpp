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
#include "world/diagnostic.hpp"

namespace scamper {

struct ScriptPass {
  Keys keys;
  bool escape = false;
  long long repeat = 1;
  int line = 0;  // where the pass stands in the script text
};

using KeyScript = std::vector<ScriptPass>;

// The script, or its first mistake at a line and byte column of the file `name`; bytes
// that do not print are shown escaped in the message ("\r", "\x00").
std::variant<KeyScript, Diagnostic> ParseKeyScript(std::string_view text,
                                                   const std::string& name = {});

// One pass of a script in which at least one arrow key is pressed.
struct KeyPress {
  long long pass = 0;  // counted from 1
  Keys keys;
  int line = 0;
};

// A script as the passes with keys and its length in passes, up to its first
// Escape (which ends a run) or its end.
struct KeyTimeline {
  std::vector<KeyPress> presses;
  long long passes = 0;
  bool endsWithEscape = false;
};

KeyTimeline TimelineOf(const KeyScript& script);

}  // namespace scamper
