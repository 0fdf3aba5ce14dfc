#pragma once
// Ways through a searched level, as the keys of each pass, and checks that the game
// itself plays them as the search found them.

#include <cstdint>
#include <optional>

#include "level/level_search.hpp"
#include "level/pass_script.hpp"

namespace scamper::solver {

// Passes with no key between a life lost and the next spawn: past the respawn delay,
// and long enough for every layer that comes back by itself to be on again.
inline constexpr int kRespawnWait = kLayerReturnSteps;

class LevelWays {
 public:
  // `level`: the game the search was made from (levels::NewGameOn); `search`: complete.
  LevelWays(const Game& level, LevelSearch& search) : level_(level), search_(search) {}

  // From the state's spawn: the spawning pass first, then one pass per step to it.
  Passes FromSpawn(StateId id) const;

  // From the level's first pass in the game itself: for a state found from a checkpoint,
  // the way to that checkpoint, a life lost there, the wait, then the way from the spawn.
  // None when no spawn that a player can get to leads to the checkpoint.
  std::optional<Passes> FromStart(StateId id) const;

  // The way from the first pass into a spawn point (empty for the start).
  std::optional<Passes> ToSpawn(std::size_t spawn) const;

  // The first keys of a pass from `id` that ends as `end` (exit or lifeLost) without
  // reaching a checkpoint other than `allowed`.
  std::optional<KeyChoice> KeysEnding(StateId id, PassEnd end, int allowed = -1) const;

  // Whether the game, from the level's first pass, ends `passes` in state `id` / with the
  // exit reached in the last pass and no life lost.
  bool GameReaches(const Passes& passes, StateId id) const;
  bool GameClears(const Passes& passes) const;

 private:
  std::optional<Passes> ToArrival(const Arrival& by) const;
  std::optional<Passes> ToLifeLost(StateId from, int checkpoint) const;

  const Game& level_;
  LevelSearch& search_;
};

}  // namespace scamper::solver
