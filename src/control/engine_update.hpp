#pragma once
// The world step: layer return, game-state handling and keys, every player's
// step, then the clock.

#include "control/keys.hpp"

namespace scamper {

struct Game;

namespace Engine {

void Update(Game& game, const Keys& keys);

}  // namespace Engine
}  // namespace scamper
