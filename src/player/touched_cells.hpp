#pragma once
// The object cells one move of a player met, in the order first met, each once.
// A move tests at most a few dozen probe points, so a small fixed list does; the
// step never allocates.

#include <array>
#include <cstddef>
#include <new>

#include "world/spawn.hpp"

namespace scamper {

class TouchedCells {
 public:
  // Adds `cell` unless it is already listed.
  void Add(const Cell& cell) {
    for (const Cell& listed : *this)
      if (listed == cell) return;
    if (count_ == kCapacity) return;
    ::new (storage_.data() + count_ * sizeof(Cell)) Cell(cell);
    ++count_;
  }
  void Clear() { count_ = 0; }
  const Cell* begin() const { return std::launder(reinterpret_cast<const Cell*>(storage_.data())); }
  const Cell* end() const { return begin() + count_; }
  std::size_t size() const { return count_; }

 private:
  // More than a move can meet: 4 sub-steps x 2 tests x 6 probes.
  static constexpr std::size_t kCapacity = 64;
  // Cells are made as they are met: every step makes a list or two, and filling all 64
  // places each time would cost about as much as the probes themselves.
  alignas(Cell) std::array<std::byte, kCapacity * sizeof(Cell)> storage_;
  std::size_t count_ = 0;
};

}  // namespace scamper
