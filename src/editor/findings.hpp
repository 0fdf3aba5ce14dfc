#pragma once
// What the checks find in the level as it is drawn, in one plain form the window and the
// page show as marks on the map and as a list to click (the cell to jump to). A check
// works on its own copy of the document, so it may run on another thread while the
// author goes on drawing, and it stops early when its run is cancelled.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/deep_check.hpp"
#include "level/level_checks.hpp"
#include "level/level_document.hpp"

namespace scamper::editor {

// A finding: its severity, its cell when it has one, its message (levels::Finding).
using Finding = levels::Finding;

// A check of a document. A long one looks at `cancel` now and then and returns what it
// has once it is set.
using LevelCheck = std::function<std::vector<Finding>(const levels::LevelDocument& document,
                                                      const std::atomic<bool>& cancel)>;

// What one check found on one version of the document.
struct FindingsReport {
  std::string check;           // which check found them, for the list
  std::uint64_t revision = 0;  // Editor::Revision() of the document checked
  std::vector<Finding> findings;
  bool cancelled = false;  // the run stopped early: the findings may be incomplete
};

// The level checks (what `mapc check` reports), quick enough to run after every edit.
std::vector<Finding> LevelCheckFindings(const levels::LevelDocument& document,
                                        const std::atomic<bool>& cancel);

// The deep check holds at most this many states in the editor, which runs it after every
// edit (the shipped levels need up to about a million); beyond, it says it stopped.
inline constexpr std::size_t kDeepCheckStates = 2'000'000;

// The solver's findings in the editor's form (the key script that shows one is left out).
std::vector<Finding> FindingsOfSolver(const std::vector<solver::SolverFinding>& found);

// The game the deep check searches for `document`: none for a level without a start or an
// exit, or one the game cannot load, which the level checks tell.
std::optional<Game> DeepCheckGame(const levels::LevelDocument& document);

// The state limit the editor holds the deep check to.
solver::SearchLimits DeepCheckLimits();

// The solver's deep check (what `mapc check --deep` reports): an exit that the start or a
// checkpoint cannot reach, soft locks, pickups and checkpoints no way reaches. Nothing
// for a level without a start or an exit, which the level checks tell.
std::vector<Finding> DeepCheckFindings(const levels::LevelDocument& document,
                                       const std::atomic<bool>& cancel);

// Runs `check` on `document` as of `revision`, named `name` in the report.
FindingsReport RunCheck(const std::string& name, const LevelCheck& check,
                        const levels::LevelDocument& document, std::uint64_t revision,
                        const std::atomic<bool>& cancel);

}  // namespace scamper::editor
