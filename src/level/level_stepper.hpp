#pragma once
// One pass of the game's own step from a compact state: the state is written into a
// game that holds the level, the step runs with the keys, and what the pass led to is
// read back (a new state, the exit, a lost life), with the pickups and the checkpoint
// it met.
//
// From one state, every choice of keys is tried; choices whose keys leave the player
// the same (Up on a diving player, Left on one already facing left...) lead to the
// same pass, so the step's first half (the keys) runs for every choice and its second
// half (the move) once per player the keys left.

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

// One of the different passes from a state.
struct Pass {
  KeyChoice keys = kNoKey;  // the first choice (in kChoices order) that gives it
  PassResult result;
  std::vector<int> pickupsMet;  // indices into Pickups()
};

class LevelStepper {
 public:
  // `level`: a game that holds the level as loaded (levels::NewGameOn).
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

  // Every different pass from waiting at a spawn point / from a state. The state each
  // leads to, when playing, is Record(i) for the i-th pass. Valid until the next call.
  const std::vector<Pass>& SpawnAll(int checkpoint);
  const std::vector<Pass>& StepAll(const std::uint8_t* from);
  const std::uint8_t* Record(std::size_t pass) const { return &records_[pass * recordSize_]; }

  // Whether the player of a state overlaps something solid: it has been pushed into a
  // ceiling or a block, as no ordinary move leaves it.
  bool Overlaps(const std::uint8_t* record);

 private:
  // What the keys left: all the rest of the pass reads of them.
  struct AfterKeys {
    GameState gamestate = GameState::ready;
    bool spawned = false;
    TPlayer player;
    bool operator==(const AfterKeys& other) const;
  };

  void PrepareSpawn(int checkpoint);
  AfterKeys AfterKeysOf() const;
  // Tries every choice; `prepare` puts the game in the state before the pass. While
  // playing, the keys act one after the other (Up, Down, Left, Right), each on what
  // the one before left; so a set whose first key changes nothing acts as the rest of it.
  template <typename Prepare>
  const std::vector<Pass>& AllPasses(Prepare prepare, int spawnedAt, bool keysOneByOne);
  PassResult Finish(std::uint8_t* to, int spawnedAt);
  int TakeReachedCheckpoint(int spawnedAt);
  void TakePickupsMet(bool lifeLost, std::vector<int>& met);

  Game game_;
  StateCodec codec_;
  std::size_t recordSize_;
  std::vector<Pickup> pickups_;
  std::vector<int> pickupsMet_;  // scratch for single passes
  std::vector<Pass> passes_;
  std::vector<AfterKeys> afterKeys_;
  std::vector<std::uint8_t> records_;
};

}  // namespace scamper::solver
