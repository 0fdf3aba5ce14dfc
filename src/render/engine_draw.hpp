#pragma once
// Paints one whole frame from the game state: the map cells the camera shows,
// the players, the effects, the status bar and the message of a waiting state.

namespace scamper {

class Canvas;
struct Game;
struct Sheets;

// Logical canvas of the game, spread over the whole window.
inline constexpr int kCanvasWidth = 200;     // px
inline constexpr int kCanvasHeight = 150;    // px
inline constexpr int kStatusBarHeight = 14;  // px; the map view starts below it

namespace Engine {

void Draw(const Game& game, Canvas& canvas, const Sheets& sheets);

}  // namespace Engine
}  // namespace scamper
