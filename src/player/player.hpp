#pragma once
// The player character: an auto-runner that moves one pixel per step in the
// direction it faces and turns at walls; the keys only change its action.

#include <array>
#include <memory>
#include <vector>

namespace scamper {

struct Game;
struct TTile;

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
enum Side : int { kLeft = 0, kRight = 1, kCeiling = 2, kFloor = 3 };

// Movement constants, in pixels per step and steps of `clock`.
inline constexpr float kGravity = 0.1f;           // px/step added to vy every step
inline constexpr float kTerminalSpeed = 2.5f;     // px/step, downward speeds only
inline constexpr float kJumpSpeed = -2.0f;        // px/step, jumps and spins
inline constexpr float kBlockedFallSpeed = 0.1f;  // px/step after a blocked vertical sub-step
inline constexpr float kDeathHop = 1.0f;          // px/step taken off vy when killed
inline constexpr int kRespawnDelay = 18;          // steps from a death until a spawn is taken
inline constexpr int kMinSlideSteps = 30;         // steps a slide lasts at least
inline constexpr int kSlideDustEvery = 7;         // steps between slide effects
inline constexpr int kMaxPushUp = 4;              // px a landing may lift the player

struct TPlayer {
  int time = 0;  // clock stamp: follows clock while walking; start of a spin or slide
  int dir = 0;   // 1 facing right, 0 facing left
  Action action = Action::walking;
  float x = 0, y = 0;             // horizontal middle and the row just below the feet
  float vx = 0, vy = 0;           // px/step, vy > 0 downward
  std::array<int, 4> touching{};  // indexed by Side

  // Makes a walking player at (x, y) heading by the sign of dir and appends it to players.
  static std::shared_ptr<TPlayer> Create(Game& game, int x, int y, int dir);

  // Steps every player of the level, oldest first.
  static void Update(Game& game);

  // One step of this player: gravity, the sub-stepped move, tile rules, turns, landing.
  void UpdateOne(Game& game);

  // Kills the player: it hops, falls as a body, and the game waits or ends.
  void Die(Game& game);

  // Whether any probe of the current action's shape at (px, py) is solid; the
  // object tiles met are appended to `touched` once each.
  int Collide(Game& game, float px, float py, std::vector<TTile*>& touched) const;

  // Whether both points 8 px above the feet, 4 px either side, are free.
  bool HasHeadroom(Game& game) const;
};

// Tests one terrain point and one object point; the object tile met (if any) is
// put in `holder` after it learns its cell position. Returns 1 when either is solid.
int CollideCell(Game& game, int x1, int y1, int x2, int y2, TTile*& holder);

}  // namespace scamper
