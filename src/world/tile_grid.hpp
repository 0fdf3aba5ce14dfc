#pragma once
// A map-sized grid of tiles addressed [x, y], x from the left, y from the top.
// Cells may be empty (object grid); the terrain grid fills every cell.

#include <optional>
#include <vector>

#include "world/tile.hpp"

namespace scamper {

// A cell covers 8 x 8 map pixels.
inline constexpr int kCellSize = 8;

class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(int width, int height)
      : width_(width), height_(height), cells_(static_cast<size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The tile in cell [x, y], or nullptr when the cell is empty or outside the grid.
  TTile* At(int x, int y) {
    if (!Contains(x, y)) return nullptr;
    auto& cell = cells_[Index(x, y)];
    return cell ? &*cell : nullptr;
  }
  const TTile* At(int x, int y) const { return const_cast<TileGrid*>(this)->At(x, y); }

  // Puts a fresh tile into cell [x, y] (which must lie inside) and returns it.
  TTile& Place(int x, int y) { return cells_[Index(x, y)].emplace(); }

  // Every filled cell in row-major order (rows top to bottom, columns left to right).
  template <typename Visit>
  void ForEachTile(Visit&& visit) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (auto& cell = cells_[Index(x, y)]) visit(x, y, *cell);
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::optional<TTile>> cells_;
};

}  // namespace scamper
