/*
 * Loads a document as a game, searches it for a way to the exit and expands that way into the keys
 * of each pass.
 */
#include "editor/solver_run.hpp"

#include <variant>

#include "level/level_checks.hpp"
#include "level/level_solve.hpp"
#include "level/level_trial.hpp"

namespace scamper::editor {

SolverRun SolveDocument(const levels::LevelDocument& document, const std::atomic<bool>& cancel) {
  SolverRun run;
  const levels::Level level = levels::LevelOf(document);
  if (!levels::FindStartCell(level)) {
    run.problem = "the level has no start tile";
    return run;
  }
  auto game = levels::NewGameOn(level, "the level being edited");
  if (auto* problem = std::get_if<std::string>(&game)) {
    run.problem = std::move(*problem);
    return run;
  }
  solver::SearchLimits limits;
  limits.cancel = &cancel;
  const auto solution = solver::SolveLevel(std::get<Game>(game), limits);
  // Read before the solution is judged, so a search cut short is not reported as a level without a
  // way. A cancel that comes just after a solution was found discards it too.
  run.cancelled = cancel;
  if (run.cancelled) return run;
  if (!solution) {
    run.problem = "no way leads from the start to the exit";
    return run;
  }
  for (const solver::KeyChoice keys : solution->passes) run.passes.push_back(solver::KeysOf(keys));
  return run;
}

}  // namespace scamper::editor
