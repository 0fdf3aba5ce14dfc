#pragma once
// Paints one whole frame from the game state: the map cells the camera shows,
// the players, the effects, the status bar and the message of a waiting state.

#include "world/screen.hpp"

namespace scamper {

class Canvas;
struct Game;
struct Sheets;

namespace Engine {

void Draw(const Game& game, Canvas& canvas, const Sheets& sheets);

}  // namespace Engine
}  // namespace scamper
