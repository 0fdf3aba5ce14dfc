#pragma once
// The camera: the map pixel shown at the top-left corner of the 200 x 136 map
// view. It keeps the player inside the follow box and stays inside the map.

namespace scamper {

struct Game;

inline constexpr int kViewWidth = 200;   // px
inline constexpr int kViewHeight = 136;  // px, below the 14-px status bar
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
