/*
 * Measures the timing windows of a test run by parsing its own key script and trying it against
 * the game as loaded; a step that fails leaves its reason in `unmeasured`.
 */
#include "editor/run_windows.hpp"

#include <variant>

#include "app/key_script.hpp"
#include "level/timing_window.hpp"

namespace scamper::editor {

RunWindows WindowsOf(const PlayTest& run) {
  RunWindows found;
  // A run from a picked cell is measured too, as AtLoad already holds the moved start.
  if (!run.Cleared() || run.LifeLost()) {
    found.unmeasured = "the exit was not reached with every life kept";
    return found;
  }
  auto script = ParseKeyScript(run.KeyScriptText(), "test run");
  if (auto* problem = std::get_if<Diagnostic>(&script)) {
    found.unmeasured = problem->message;
    return found;
  }
  auto measured = levels::MeasureWindows(run.AtLoad(), TimelineOf(std::get<KeyScript>(script)));
  if (auto* problem = std::get_if<std::string>(&measured)) {
    found.unmeasured = *problem;
    return found;
  }
  for (const levels::KeyWindow& key : std::get<levels::LevelWindows>(measured).keys)
    found.windows.push_back(key.Size());
  return found;
}

}  // namespace scamper::editor
