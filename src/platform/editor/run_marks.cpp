/*
 * Turns a finished test run into marks for the map, one for each key press, with window 0 until a
 * measured one replaces it.
 */
#include "platform/editor/run_marks.hpp"

#include "editor/run_windows.hpp"

namespace scamper::editwin {

RunMarks MarksOf(const editor::PlayTest& run) {
  RunMarks marks;
  for (const editor::RunPress& press : run.Presses()) marks.keys.push_back({press, 0});
  editor::RunWindows windows = editor::WindowsOf(run);
  marks.unmeasured = std::move(windows.unmeasured);
  // Pairs by index and stops at the shorter list.
  for (std::size_t i = 0; i < windows.windows.size() && i < marks.keys.size(); ++i)
    marks.keys[i].window = windows.windows[i];
  return marks;
}

}  // namespace scamper::editwin
