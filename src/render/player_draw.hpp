#pragma once
// Draws every player of the level as one 16x16 cell, in the pose of its action
// and direction, with the walking and spinning animations.

#include <cstdint>

namespace scamper {

class Canvas;
class Sheet;
struct Game;
struct TPlayer;

// The 16x16 cell that shows `player` at `clock`.
int PlayerCell(const TPlayer& player, std::int64_t clock);

// Draws one player at `clock`, the image centred on its x and ending just above its y,
// at float positions as they are.
void DrawPlayer(Canvas& canvas, const Sheet& gfx16, const TPlayer& player, std::int64_t clock);

// Draws the players in list order (newest on top).
void DrawPlayers(const Game& game, Canvas& canvas, const Sheet& gfx16);

}  // namespace scamper
