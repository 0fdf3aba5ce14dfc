/*
 * Fills a one-layer grid with open air, rings it with dirt and converts the result into a level
 * document.
 */
#include "editor/new_level.hpp"

#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {

levels::LevelDocument NewLevel(int width, int height) {
  levels::Cell empty;
  empty.terrain.tile = Tiles::openAir;
  levels::Level level = levels::MakeLevel(width, height, {levels::LayerRecord{}}, empty);
  // At 4 x 3, just cells (1, 1) and (2, 1) stay open.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        level.At(x, y).terrain.tile = Tiles::dirt;
  return *levels::DocumentOf(level, "# made with scamper-edit");
}

}  // namespace scamper::editor
