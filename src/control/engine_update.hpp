#pragma once
// The world step: layer return, game-state handling and keys, every player's
// step, then the clock.

#include "control/keys.hpp"

namespace scamper {

struct Game;

namespace Engine {

void Update(Game& game, const Keys& keys);

// Update in two halves, for searches that try several keys from one state: the first
// runs the layers' return and the game state's handling of the keys, the second steps
// every player and advances the clock. Update is the one, then the other.
void BeginStep(Game& game, const Keys& keys);
void EndStep(Game& game);

}  // namespace Engine
}  // namespace scamper
