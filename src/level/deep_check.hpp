#pragma once
// The deep check of a level: a search of every state its own step can reach, and
// what it finds. Errors: an exit that the start or a checkpoint cannot reach, and
// soft locks (states from which neither the exit nor a lost life can be reached).
// Warnings: coins, extra lives and checkpoints that no way reaches, and a search that
// a limit stopped. Each finding about a way through the level carries a key script
// that shows it in `replay`.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "level/level_search.hpp"

namespace scamper::solver {

enum class Severity { error, warning };

struct SolverFinding {
  Severity severity = Severity::error;
  std::optional<Cell> cell;  // the cell concerned, or none for the level as a whole
  std::string message;
  std::string keys;  // a key script from the level's first pass that shows it, or empty
};

struct SearchFigures {
  std::size_t states = 0;
  std::size_t passes = 0;  // passes stepped: every key choice from every state
  std::size_t bytes = 0;
  double seconds = 0;
  SearchStatus status = SearchStatus::stopped;
};

struct DeepCheckResult {
  std::vector<SolverFinding> findings;
  SearchFigures figures;
};

// At most this many soft locks are told, each in a cell of its own.
inline constexpr std::size_t kSoftLocksTold = 5;
// A possible soft lock is a state from which no way ends the life, or no way of sure
// passes (LevelSearch::NextSure). It is told once a search from it, whose every state the
// game reaches, holds every state it can find in at most kConfirmStates and finds no way
// out either. One way in is tried per cell, while those searches have held fewer than
// kConfirmBudget states in all (a bound on the check's time for a level with many
// possible soft locks that are none).
inline constexpr std::size_t kConfirmStates = 30000;
inline constexpr std::size_t kConfirmBudget = 200000;

// What a complete search found (a search stopped early tells only that it stopped).
std::vector<SolverFinding> FindingsOf(const Game& level, LevelSearch& search,
                                      const SearchLimits& limits = {});

// Searches the level held by `level` (levels::NewGameOn) within the limits, and finds.
DeepCheckResult DeepCheck(const Game& level, const SearchLimits& limits = {},
                          StateKeys keys = StateKeys::Standard());

bool HasErrors(const std::vector<SolverFinding>& findings);

// The cell of the player's feet, for a state's record.
Cell FeetCell(const std::uint8_t* record);

}  // namespace scamper::solver
