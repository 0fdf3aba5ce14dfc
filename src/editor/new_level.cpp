#include "editor/new_level.hpp"

#include "level/level_text_writer.hpp"
#include "world/level_file.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {

std::variant<levels::LevelDocument, std::string> NewWalledLevel(int width, int height,
                                                                std::string_view comment) {
  const auto fits = [](int side) { return side >= kSmallestNewSide && side <= kLargestNewSide; };
  if (!fits(width) || !fits(height))
    return "a new level is " + std::to_string(kSmallestNewSide) + " to " +
           std::to_string(kLargestNewSide) + " cells wide and high, not " + std::to_string(width) +
           " x " + std::to_string(height);
  levels::Cell empty;
  empty.terrain.tile = Tiles::openAir;
  levels::Level level = levels::MakeLevel(width, height, {levels::LayerRecord{}}, empty);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        level.At(x, y).terrain.tile = Tiles::dirt;
  auto document = levels::DocumentOf(level, comment);
  if (!document) return std::string("the new level cannot be written as text");
  return std::move(*document);
}

}  // namespace scamper::editor
