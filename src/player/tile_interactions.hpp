#pragma once
// What the object tiles met by a move do to the player: pickups, checkpoints,
// the exit, hazards by the side that blocked the move, and switches.

#include "player/touched_cells.hpp"

namespace scamper {

struct Game;
struct TPlayer;

// Handles the object tile of each touched cell once, in the order it was first met.
void ApplyTileInteractions(TPlayer& player, Game& game, const TouchedCells& touched);

}  // namespace scamper
