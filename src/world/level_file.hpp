#pragma once
// A level as its map file stores it: size, layer records, one record per cell and
// whatever bytes follow the last cell. The level tools work on it; the game reads
// map files straight into its grids (level_codec.hpp has both ways).

#include <cstdint>
#include <vector>

namespace scamper::levels {

struct LayerRecord {
  std::uint8_t ground = 0;
  std::uint8_t autoon = 0;  // non-zero: the layer comes back on by itself after a switch
  bool operator==(const LayerRecord&) const = default;
};

// A tile number and the index of the layer it lies on.
struct TilePart {
  std::uint8_t tile = 0;
  std::int32_t layer = 0;
  bool operator==(const TilePart&) const = default;
};

struct Cell {
  TilePart terrain;
  std::uint8_t objectFlag = 0;  // 0: no object tile; any other value: `object` is present
  TilePart object;              // kept at its defaults while objectFlag is 0

  bool HasObject() const { return objectFlag != 0; }
  bool operator==(const Cell&) const = default;
};

struct Level {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<LayerRecord> layers;
  std::vector<Cell> cells;  // width * height, row by row from the top
  std::vector<std::uint8_t> trailing;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Cell& At(int x, int y) { return cells[static_cast<std::size_t>(y) * width + x]; }
  const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// A level of width x height cells of `fill`, with the given layers.
Level MakeLevel(int width, int height, std::vector<LayerRecord> layers, Cell fill);

}  // namespace scamper::levels
