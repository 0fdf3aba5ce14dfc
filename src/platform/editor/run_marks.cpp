#include "platform/editor/run_marks.hpp"

#include <variant>

#include "app/key_script.hpp"
#include "level/timing_window.hpp"

namespace scamper::editwin {

RunMarks MarksOf(const editor::PlayTest& run) {
  RunMarks marks;
  for (const editor::RunPress& press : run.Presses()) marks.keys.push_back({press, 0});
  if (!run.Cleared() || run.LifeLost()) {
    marks.unmeasured = "the exit was not reached with every life kept";
    return marks;
  }
  auto script = ParseKeyScript(run.KeyScriptText(), "test run");
  if (auto* problem = std::get_if<Diagnostic>(&script)) {
    marks.unmeasured = problem->message;
    return marks;
  }
  auto windows = levels::MeasureWindows(run.AtLoad(), TimelineOf(std::get<KeyScript>(script)));
  if (auto* problem = std::get_if<std::string>(&windows)) {
    marks.unmeasured = *problem;
    return marks;
  }
  const auto& keys = std::get<levels::LevelWindows>(windows).keys;
  for (std::size_t i = 0; i < keys.size() && i < marks.keys.size(); ++i)
    marks.keys[i].window = keys[i].Size();
  return marks;
}

}  // namespace scamper::editwin
