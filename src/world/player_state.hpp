#pragma once
// The player character's state: an auto-runner that moves one pixel per step in
// the direction it faces and turns at walls. Its rules live in player/.

#include <array>
#include <cstdint>

namespace scamper {

enum class Action : int {
  finished = -1,  // reached an exit; frozen
  walking = 0,
  airborne = 1,
  spinning = 2,
  diving = 3,
  sliding = 4,
  dying = 5,
  dead = 6,
};

// Indices into TPlayer::touching: which side blocked the last move.
enum Touching : int { kLeft = 0, kRight = 1, kCeiling = 2, kFloor = 3 };

struct TPlayer {
  std::int64_t time = 0;  // clock stamp: follows clock while walking; start of a spin or slide
  int dir = 0;            // 1 facing right, 0 facing left
  Action action = Action::walking;
  float x = 0, y = 0;             // horizontal middle and the row just below the feet
  float vx = 0, vy = 0;           // px/step, vy > 0 downward
  std::array<int, 4> touching{};  // indexed by Touching
};

}  // namespace scamper
