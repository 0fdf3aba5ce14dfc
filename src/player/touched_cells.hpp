#pragma once
// The object cells one move of a player met, in the order first met, each once.
// A move tests at most a few dozen probe points, so a small fixed list does; the
// step never allocates.

#include <array>
#include <cstddef>
#include <optional>

#include "world/spawn.hpp"

namespace scamper {

class TouchedCells {
 public:
  // Adds `cell` unless it is already listed.
  void Add(const Cell& cell) {
    for (std::size_t i = 0; i < count_; ++i)
      if (cells_[i] == cell) return;
    if (count_ < cells_.size()) cells_[count_++] = cell;
  }
  void Clear() { count_ = 0; }
  const Cell* begin() const { return cells_.data(); }
  const Cell* end() const { return cells_.data() + count_; }
  std::size_t size() const { return count_; }

 private:
  // More than a move can meet: 4 sub-steps x 2 tests x 6 probes.
  std::array<Cell, 64> cells_{};
  std::size_t count_ = 0;
};

}  // namespace scamper
