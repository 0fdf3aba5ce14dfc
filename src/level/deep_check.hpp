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
// A soft lock the merged search finds (state_key.hpp) is told once a search of every
// state from where it begins, none merged, finds no way out: so many ways into a soft lock
// are tried at most per cell and in all, each with a search of so many states at most.
inline constexpr std::size_t kTriesPerCell = 2;
inline constexpr std::size_t kSoftLockTries = 40;
inline constexpr std::size_t kConfirmStates = 200000;

// What a complete search found (a search stopped early tells only that it stopped).
std::vector<SolverFinding> FindingsOf(const Game& level, LevelSearch& search,
                                      const SearchLimits& limits = {});

// Searches the level held by `level` (NewLevelGame) within the limits, and finds.
DeepCheckResult DeepCheck(const Game& level, const SearchLimits& limits = {},
                          StateKeys keys = StateKeys::Standard());

bool HasErrors(const std::vector<SolverFinding>& findings);

// The cell of the player's feet, for a state's record.
Cell FeetCell(const std::uint8_t* record);

}  // namespace scamper::solver
