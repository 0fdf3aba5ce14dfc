#pragma once
// The game's screen: a logical canvas spread over the whole window, the status bar
// along its top and the map view below it, through which the camera shows the map.

namespace scamper {

inline constexpr int kCanvasWidth = 200;     // logical px
inline constexpr int kCanvasHeight = 150;    // logical px
inline constexpr int kStatusBarHeight = 14;  // logical px; the map view starts below it

// The map view: the canvas below the status bar.
inline constexpr int kViewWidth = kCanvasWidth;
inline constexpr int kViewHeight = kCanvasHeight - kStatusBarHeight;

// Each logical pixel shows as a square of this many window pixels a side.
inline constexpr int kPixelScale = 4;
inline constexpr int kWindowWidth = kCanvasWidth * kPixelScale;    // 800
inline constexpr int kWindowHeight = kCanvasHeight * kPixelScale;  // 600

}  // namespace scamper
