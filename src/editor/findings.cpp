/*
 * Brings the level checks and the solver's search to one shape, so that RunCheck can run either
 * and label its report with a name and a revision. The deep check first builds a playable game
 * from the document, searches it within a state limit and converts what the solver found.
 */
#include "editor/findings.hpp"

#include <variant>

#include "level/level_trial.hpp"

namespace scamper::editor {

std::vector<Finding> LevelCheckFindings(const levels::LevelDocument& document,
                                        const std::atomic<bool>& cancel) {
  // The flag is read only before the work starts; once begun, this check runs to its end.
  if (cancel) return {};
  return levels::CheckLevel(levels::LevelOf(document));
}

std::vector<Finding> FindingsOfSolver(const std::vector<solver::SolverFinding>& found) {
  std::vector<Finding> findings;
  for (const solver::SolverFinding& each : found) {
    // Every solver severity other than error becomes a warning.
    Finding finding{each.severity == solver::Severity::error ? Severity::error : Severity::warning,
                    std::nullopt, each.message};
    if (each.cell) finding.cell = levels::CellPosition{each.cell->x, each.cell->y};
    findings.push_back(std::move(finding));
  }
  return findings;
}

std::optional<Game> DeepCheckGame(const levels::LevelDocument& document) {
  const levels::Level level = levels::LevelOf(document);
  if (!levels::FindStartCell(level) || !levels::HasExitTile(level)) return std::nullopt;
  auto game = levels::NewGameOn(level, "the level being edited");
  // A string here means that no game could be made; its text is dropped.
  if (std::holds_alternative<std::string>(game)) return std::nullopt;
  return std::get<Game>(std::move(game));
}

solver::SearchLimits DeepCheckLimits() {
  solver::SearchLimits limits;
  limits.maxStates = kDeepCheckStates;
  return limits;
}

std::vector<Finding> DeepCheckFindings(const levels::LevelDocument& document,
                                       const std::atomic<bool>& cancel) {
  if (cancel) return {};
  const std::optional<Game> game = DeepCheckGame(document);
  if (!game) return {};
  solver::SearchLimits limits = DeepCheckLimits();
  // The search gets the address of the caller's flag, so setting it from another thread reaches a
  // running search.
  limits.cancel = &cancel;
  return FindingsOfSolver(solver::DeepCheck(*game, limits).findings);
}

FindingsReport RunCheck(const std::string& name, const LevelCheck& check,
                        const levels::LevelDocument& document, std::uint64_t revision,
                        const std::atomic<bool>& cancel) {
  FindingsReport report;
  report.check = name;
  report.revision = revision;
  report.findings = check(document, cancel);
  // Read after the check returns, so a cancel that comes at the very end marks even a complete
  // report as cancelled.
  report.cancelled = cancel;
  return report;
}

}  // namespace scamper::editor
