#pragma once
// One pass of the game's own step from a compact state: the state is written into a
// game that holds the level, Engine::Update runs with the keys, and what the pass
// led to is read back (a new state, the exit, a lost life), with the pickups and the
// checkpoint it met.

#include <cstdint>
#include <vector>

#include "level/key_choice.hpp"
#include "level/level_state.hpp"
#include "world/game.hpp"

namespace scamper::solver {

enum class PassEnd : std::uint8_t {
  waiting,   // still waiting for a spawn
  playing,   // the player runs on: the pass led to a state
  exit,      // the exit was reached
  lifeLost,  // the player was killed
};

// A coin or an extra life of the level.
struct Pickup {
  Cell cell;
  TileKind kind = TileKind::coin;
};

struct PassResult {
  PassEnd end = PassEnd::playing;
  int checkpoint = -1;  // the checkpoint the pass reached (index into Checkpoints()), or -1
};

class LevelStepper {
 public:
  // `level`: a game that holds the level as loaded (NewLevelGame).
  explicit LevelStepper(const Game& level);

  const StateCodec& Codec() const { return codec_; }
  const std::vector<Pickup>& Pickups() const { return pickups_; }
  const std::vector<Cell>& Checkpoints() const { return game_.spawnpoints.checkpoints; }
  Cell Start() const { return game_.spawnpoints.start; }

  // The pass from waiting for a spawn at the start (checkpoint -1) or at a reached
  // checkpoint, with the level as loaded. `to` receives the state when playing.
  PassResult Spawn(int checkpoint, KeyChoice keys, std::uint8_t* to);

  // The pass from state `from`.
  PassResult Step(const std::uint8_t* from, KeyChoice keys, std::uint8_t* to);

  // The pickups the last pass met (indices into Pickups()).
  const std::vector<int>& PickupsMet() const { return pickupsMet_; }

 private:
  PassResult Finish(std::uint8_t* to);
  int TakeReachedCheckpoint(int spawnedAt);
  void TakePickupsMet(bool lifeLost);

  Game game_;
  StateCodec codec_;
  std::vector<Pickup> pickups_;
  std::vector<int> pickupsMet_;
};

}  // namespace scamper::solver
