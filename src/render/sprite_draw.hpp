#pragma once
// Draws the effect sprites of the current game, oldest first, so newer effects
// cover older ones; finished effects draw nothing.

namespace scamper {

class Canvas;
class Sheet;
struct Game;

void DrawSprites(const Game& game, Canvas& canvas, const Sheet& gfx8);

}  // namespace scamper
