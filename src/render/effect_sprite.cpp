#include "render/effect_sprite.hpp"

#include "control/game.hpp"

namespace scamper {

void TSprite::Create(Game& game, int x, int y, int n) {
  TSprite& sprite = game.sprites.emplace_back();
  sprite.x = x;
  sprite.y = y;
  sprite.tile.Set(n, game.baselayer, 0);
  sprite.tile.time = game.clock;  // the animation starts in this step
}

}  // namespace scamper
