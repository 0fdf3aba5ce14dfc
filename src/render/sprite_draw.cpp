/*
 * Asks each sprite for its frame at the game's clock and has the canvas draw it at the sprite's
 * map position.
 */
#include "render/sprite_draw.hpp"

#include "render/canvas.hpp"
#include "render/sheet.hpp"
#include "world/game.hpp"

namespace scamper {

void DrawSprites(const Game& game, Canvas& canvas, const Sheet& gfx8) {
  for (const TSprite& sprite : game.sprites) {
    const int frame = sprite.GetFrame(game.clock, game.layers);
    if (frame >= 0)
      canvas.DrawCell(gfx8, static_cast<float>(sprite.x), static_cast<float>(sprite.y), frame);
  }
}

}  // namespace scamper
