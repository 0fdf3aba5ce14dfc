#pragma once
// The editor's batch scripts: one command a line, applied to an editor in order.
//
//   paint X Y WORD            rect X0 Y0 X1 Y1 WORD     fill X Y WORD
//   erase X Y                 layer add GROUND AUTOON   move-to-layer X0 Y0 X1 Y1 N
//   resize LEFT TOP RIGHT BOTTOM                        undo      redo
//   save [PATH]               sleep SECONDS
//
// Cells are column and row from the top-left, from 0; WORD is a tile word of level text.
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/editor.hpp"
#include "world/diagnostic.hpp"

namespace scamper::editor {

// A save the script asked for: the level's text at that point and where it goes (an
// empty path: the level's own file).
struct PendingSave {
  std::string path;
  std::string text;
  int line = 0;
};

struct BatchHooks {
  std::function<void(const Editor&)> afterCommand;  // e.g. keeping the recovery file
  std::function<void(double seconds)> sleep;
};

// Runs the script; the saves it asked for, or the first bad command (nothing is saved
// then: the caller writes the saves only when the whole script worked).
std::variant<std::vector<PendingSave>, Diagnostic> RunBatch(std::string_view script,
                                                            const std::string& scriptName,
                                                            Editor& editor,
                                                            const BatchHooks& hooks);

}  // namespace scamper::editor
