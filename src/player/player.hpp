#pragma once
// The player's rules: creation, the step of every player, death, and the collision
// probes. The player's state itself is a plain record (world/player_state.hpp).

#include <cstddef>
#include <optional>

#include "player/touched_cells.hpp"
#include "world/player_state.hpp"

namespace scamper {

struct Game;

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

namespace Players {

// Makes a walking player at (x, y) heading by the sign of dir, appends it to
// `players` and returns its index.
std::size_t Create(Game& game, int x, int y, int dir);

// Steps every player of the level, oldest first.
void Update(Game& game);

// One step of one player: gravity, the sub-stepped move, tile rules, turns, landing.
void UpdateOne(Game& game, TPlayer& p);

// Kills the player: it hops, falls as a body, and the game waits or ends.
void Die(Game& game, TPlayer& p);

// Whether any probe of the player's current shape at (px, py) is solid; the object
// cells met are added to `touched` once each.
bool Collide(const Game& game, const TPlayer& p, float px, float py, TouchedCells& touched);

// Whether both points 8 px above the feet, 4 px either side, are free.
bool HasHeadroom(const Game& game, const TPlayer& p);

}  // namespace Players

// Tests one terrain point and one object point. When the object point lies on an
// object tile, `holder` becomes its cell. True when either point is solid.
bool CollideCell(const Game& game, int x1, int y1, int x2, int y2, std::optional<Cell>& holder);

}  // namespace scamper
