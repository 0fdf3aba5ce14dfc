#pragma once
// A one-shot effect animation at a fixed map position (dust, puffs, sparkles).
// It never acts on the game; it stays in the list, drawing nothing, once over.

#include "world/tile.hpp"

namespace scamper {

struct Game;

// Effect tile numbers (even member faces left, +1 faces right).
inline constexpr int kDustEffect = 2;     // jumps, key turns and slides
inline constexpr int kLandingEffect = 4;  // landings
inline constexpr int kTurnEffect = 6;     // wall turns

struct TSprite {
  int x = 0;  // top-left corner in map pixels
  int y = 0;
  TTile tile;

  // Starts effect tile n at map pixel (x, y) on the current map's base layer.
  static void Create(Game& game, int x, int y, int n);
};

}  // namespace scamper
