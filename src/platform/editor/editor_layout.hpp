#pragma once
// Where the editor's window shows what: the map on the left, the panel (palette, layer,
// findings) on the right and the status line along the bottom. The window has the game's
// size, so a test run shows the game's 200 x 150 view at the game's own scale.

#include "world/screen.hpp"

namespace scamper::editwin {

inline constexpr int kWindowW = kWindowWidth;   // 800
inline constexpr int kWindowH = kWindowHeight;  // 600
inline constexpr int kLineHeight = 16;          // one line of the built-in font
inline constexpr int kPanelW = 200;
inline constexpr int kPanelX = kWindowW - kPanelW;
inline constexpr int kStatusY = kWindowH - kLineHeight;
// The map area: everything left of the panel and above the status line.
inline constexpr int kMapAreaW = kPanelX;
inline constexpr int kMapAreaH = kStatusY;

inline bool InMapArea(int x, int y) { return x >= 0 && y >= 0 && x < kMapAreaW && y < kMapAreaH; }

}  // namespace scamper::editwin
