/*
 * Builds a level by taking over the layer list and repeating one cell, with the cell count
 * multiplied in std::size_t.
 */
#include "world/level_file.hpp"

namespace scamper::levels {

Level MakeLevel(int width, int height, std::vector<LayerRecord> layers, Cell fill) {
  Level level;
  level.width = width;
  level.height = height;
  level.layers = std::move(layers);
  level.cells.assign(static_cast<std::size_t>(width) * height, fill);
  return level;
}

}  // namespace scamper::levels
