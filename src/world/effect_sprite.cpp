/*
 * Runs effect animations off the game clock: a sprite stores its start time, and its frame and end
 * follow from the steps elapsed since.
 */
#include "world/effect_sprite.hpp"

#include <algorithm>

#include "world/game.hpp"

namespace scamper {

void TSprite::Create(Game& game, int x, int y, int n) {
  TSprite& sprite = game.sprites.emplace_back();
  sprite.x = x;
  sprite.y = y;
  sprite.idx = n;
  sprite.time = game.clock;  // the animation starts in this step
  game.spritesmade += 1;
}

int TSprite::GetFrame(std::int64_t clock, const LayerList& layers) const {
  // A kept base layer state wins over the current layers; with neither, the base counts as on.
  const bool baseOn = oldbaseon >= 0 ? oldbaseon != 0 : layers.empty() || layers.front().on != 0;
  return FrameOf(idx, baseOn, true, clock - time);
}

bool TSprite::Finished(std::int64_t clock) const {
  const TileInfo& info = TileInfoOf(idx);
  // With 3 frames, a one-shot effect is finished from 3 * kStepsPerFrame elapsed steps on; other
  // animations never finish.
  return info.animation == Animation::oneShot &&
         (clock - time) / kStepsPerFrame >= std::int64_t{info.frames};
}

void DropFinishedSprites(std::vector<TSprite>& sprites, std::int64_t clock) {
  std::erase_if(sprites, [clock](const TSprite& sprite) { return sprite.Finished(clock); });
}

void DetachSpritesFromMap(std::vector<TSprite>& sprites, const LayerList& oldLayers) {
  if (oldLayers.empty()) return;
  for (TSprite& sprite : sprites)
    if (sprite.oldbaseon < 0) sprite.oldbaseon = oldLayers.front().on;
}

}  // namespace scamper
