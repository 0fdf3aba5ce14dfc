#pragma once
// A map-sized grid of tiles addressed [x, y], x from the left, y from the top.
// Cells may be empty (object grid); the terrain grid fills every cell.

#include <cstddef>
#include <vector>

#include "world/tile.hpp"

namespace scamper {

// A cell covers 8 x 8 map pixels.
inline constexpr int kCellSize = 8;

class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(int width, int height)
      : width_(width),
        height_(height),
        tiles_(static_cast<std::size_t>(width) * height),
        filled_(tiles_.size()) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The tile in cell [x, y], or nullptr when the cell is empty or outside the grid.
  TTile* At(int x, int y) {
    if (!Contains(x, y) || !filled_[Index(x, y)]) return nullptr;
    return &tiles_[Index(x, y)];
  }
  const TTile* At(int x, int y) const { return const_cast<TileGrid*>(this)->At(x, y); }

  // Fills cell [x, y] (which must lie inside) with a fresh tile and returns it.
  TTile& Place(int x, int y) {
    filled_[Index(x, y)] = true;
    return tiles_[Index(x, y)] = TTile{};
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<TTile> tiles_;
  std::vector<bool> filled_;
};

}  // namespace scamper
