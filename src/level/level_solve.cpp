/*
 * Joins the search's candidates to the level trial and the window measuring. KeywindowJudge wraps
 * those two as callbacks, and SolveLevel wraps them once more so that they give up when the limits
 * are hit, then lets ChooseSolution pick.
 */
#include "level/level_solve.hpp"

#include <variant>

#include "level/level_trial.hpp"
#include "level/pass_script.hpp"
#include "level/timing_window.hpp"

namespace scamper::solver {

SolutionJudge KeywindowJudge(const Game& level) {
  constexpr long long kSlack = levels::WindowOptions{}.slack;
  return {
      [&level](const Passes& passes) {
        const auto timeline = TimelineOfPasses(passes);
        // The default slack of WindowOptions is added to the script's own length.
        return levels::PlayLevel(level, timeline.presses, timeline.passes + kSlack).cleared;
      },
      [&level](const Passes& passes) -> std::optional<Windows> {
        const auto measured = levels::MeasureWindows(level, TimelineOfPasses(passes));
        const auto* windows = std::get_if<levels::LevelWindows>(&measured);
        // Any other outcome of the measuring counts as no windows.
        if (!windows) return std::nullopt;
        Windows judged{windows->exitPass, {}};
        for (const levels::KeyWindow& key : windows->keys)
          judged.presses.push_back({key.press.pass, key.earlier, key.later});
        return judged;
      },
  };
}

std::optional<Solution> SolveLevel(const Game& level, const SearchLimits& limits) {
  const std::vector<Passes> candidates = SolutionCandidates(level, limits);
  if (Stopped(limits)) return std::nullopt;  // the best way may be among those not found
  // Once stopped, each way is judged at once as none, so that the choice ends soon.
  const SolutionJudge judge = KeywindowJudge(level);
  const SolutionJudge stoppable{
      [&](const Passes& passes) { return !Stopped(limits) && judge.clears(passes); },
      [&](const Passes& passes) -> std::optional<Windows> {
        if (Stopped(limits)) return std::nullopt;
        return judge.measure(passes);
      },
  };
  auto chosen = ChooseSolution(candidates, stoppable);
  // A stop during the choice makes the remaining ways look like failures, so whatever was chosen
  // may not be the best and is dropped.
  if (Stopped(limits)) return std::nullopt;
  return chosen;
}

}  // namespace scamper::solver
