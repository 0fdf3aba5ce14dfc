#pragma once
// What the object tiles met by a move do to the player: pickups, checkpoints,
// the exit, hazards by the side that blocked the move, and switches.

namespace scamper {

struct Game;
struct TPlayer;

// Handles each tile of game.touched once, in the order it was first met.
void ApplyTileInteractions(TPlayer& player, Game& game);

}  // namespace scamper
