#pragma once
// Plays of a level's solution by a player who knows the way but not its exact beat:
// every key comes up to `spread` passes early or late, each drawn at random on its own.
// The share of such plays that clear the level says how forgiving it is to human hands
// as a whole, where a timing window (timing_window.hpp) speaks of one key at a time.

#include <cstdint>

#include "app/key_script.hpp"
#include "world/game.hpp"

namespace scamper::levels {

struct SpreadOptions {
  long long spread = 3;  // a key comes this many passes off at most, either way
  int plays = 200;
  std::uint64_t seed = 1;  // the same seed draws the same plays
  // Passes a play may run beyond the script's end before the level counts as not cleared.
  long long slack = 200;
};

struct SpreadResult {
  int plays = 0;
  int cleared = 0;  // plays that reached the exit without a life lost
  double ClearedShare() const { return plays == 0 ? 0.0 : static_cast<double>(cleared) / plays; }
};

// Plays the level from `start` (a game made by NewGameOn, level_trial.hpp) `plays` times.
// A key drawn onto or before the key before it comes one pass after that one, so the
// keys keep their order.
SpreadResult PlayWithSpread(const Game& start, const KeyTimeline& timeline,
                            const SpreadOptions& options = {});

}  // namespace scamper::levels
