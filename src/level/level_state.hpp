#pragma once
// The compact state of a level in play: what the solver stores for each state it
// reaches, and how it stands for a whole Game.
//
// The solver explores one life at a time: from a spawn until the player reaches the
// exit or loses the life. Within one life, what the next pass can lead to depends on
//  - the controlled player's action, dir, x, y, vx and vy, exactly (floats by their bits);
//  - for a sliding player, the steps since the slide began, counted up to the 30 after
//    which it may end (a slide reads its `time` only as clock - time);
//  - each layer that a switch can turn off: on, or off with its return count (0..19 for
//    a layer that comes back by itself, 0 for one that stays off). The count of a layer
//    that is on is never read: a switch starts it again from 0;
// and on nothing else:
//  - not on the clock: every frame a map tile can show has a role (solid, kind, live)
//    that does not change with the animation (a looping tile cycles through frames of
//    one role, a one-shot tile shows none that acts), so time acts only through a slide;
//  - not on `touching`: each move clears it before a rule reads it (the keys read the
//    floor flag only to place their dust);
//  - not on spent pickups or reached checkpoints: none of them blocks, and meeting one
//    again changes only the coins, the lives and the spawn cell, read once the life ends;
//  - not on lives, coins or the level number: read only at a death or the exit, where
//    the life ends;
//  - not on the camera, the effect sprites or the cells object tiles were last met in:
//    drawn, never read by a rule;
//  - and there is one player: a life starts with a fresh spawn on a level as loaded.
// A record is turned back into a Game by writing these fields into a game that holds
// the level (every other field as the codec leaves it: the clock at a fixed value, the
// counters as at a new game, no effects), and the game's own step runs from there.
// tests/level/solver_abstraction_test.cpp checks the claim against whole Game copies.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "world/game.hpp"

namespace scamper::solver {

// The player part of a record, stored first.
struct PlayerRecord {
  float x = 0, y = 0, vx = 0, vy = 0;
  std::int8_t action = 0;
  std::uint8_t dir = 0;
  std::uint8_t slideSteps = 0;  // while sliding: steps since it began, at most kMinSlideSteps
  std::uint8_t lingering = 0;   // set by the search: passes it has stayed in its key's place
};
static_assert(sizeof(PlayerRecord) == 20);

class StateCodec {
 public:
  // Learns from a game that holds the level which layers a switch can turn off.
  explicit StateCodec(const Game& level);

  // Bytes of one record: the player, then one byte per layer a switch can turn off.
  std::size_t RecordSize() const { return sizeof(PlayerRecord) + switchedLayers_; }
  std::size_t SwitchedLayers() const { return switchedLayers_; }

  // The record of a game in play, from its controlled player, just after a step.
  void Capture(const Game& game, std::uint8_t* record) const;

  // Puts the record's state into `game` (which holds the level), ready for a step.
  void Restore(const std::uint8_t* record, Game& game) const;

  // Puts `game` back to the level as loaded, waiting for a spawn.
  void RestoreWaiting(Game& game) const;

  static PlayerRecord PlayerOf(const std::uint8_t* record) {
    PlayerRecord player;
    std::memcpy(&player, record, sizeof player);
    return player;
  }

 private:
  // Every layer from its byte; all on when `slots` is null.
  void RestoreLayers(const std::uint8_t* slots, Game& game) const;

  std::vector<int> slotOfLayer_;  // per layer: its byte after the player, or -1
  std::size_t switchedLayers_ = 0;
};

// The clock a restored game runs at; any value past a slide's minimum would do.
inline constexpr std::int64_t kRestoredClock = 1 << 20;

}  // namespace scamper::solver
