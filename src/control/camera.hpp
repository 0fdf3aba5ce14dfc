#pragma once
// The camera: the map pixel shown at the top-left corner of the map view
// (world/screen.hpp). It keeps the player inside the follow box and stays inside
// the map.

#include "world/screen.hpp"

namespace scamper {

struct Game;

// Follow box in view coordinates.
inline constexpr int kFollowLeft = 64;
inline constexpr int kFollowRight = 136;
inline constexpr int kFollowTop = 48;
inline constexpr int kFollowBottom = 88;

namespace Engine {

// Moves the camera by (dx, dy) and clamps it to the map; on an axis where the
// map is smaller than the view, the map ends up against the view's far edge.
void ScrollMap(Game& game, int dx, int dy);

// Brings the spawn cell's corner into the follow box.
void ScrollToStart(Game& game);

// Keeps the controlled player inside the follow box, by whole pixels.
void FollowPlayer(Game& game);

}  // namespace Engine
}  // namespace scamper
