#pragma once
// The editor's window on the desktop: the editor screen drawn at 50 frames a second, its
// input from SDL's devices, and test runs played in place by the game's own session pass
// until Escape brings the editor back as it was.

#include <string>

#include "platform/editor/editor_screen.hpp"
#include "render/sheet.hpp"

namespace scamper::editwin {

struct EditorWindowSettings {
  std::string title;               // the level's name
  double recoveryInterval = 30.0;  // seconds between writes of the recovery file
};

// Runs the window until the author closes it; returns the program's exit status,
// problems told on standard error.
int RunEditorWindow(EditorScreen& screen, const Sheets& sheets,
                    const EditorWindowSettings& settings);

}  // namespace scamper::editwin
