#pragma once
// Test sheets whose every cell is one flat colour that names the cell, and
// queries that find where a colour landed in a rendered window image.

#include <cstdint>
#include <optional>
#include <ostream>
#include <unordered_map>

#include "render/image.hpp"
#include "render/sheet.hpp"

namespace scamper::test {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The colour of cell f of the 8x8 sheet and of cell g of the 16x16 sheet.
constexpr Rgb Gfx8Color(int f) { return {static_cast<std::uint8_t>(f), 17, 99}; }
constexpr Rgb Gfx16Color(int g) { return {static_cast<std::uint8_t>(g), 99, 17}; }

// 256 opaque 8x8 cells and 22 opaque 16x16 cells, each its own flat colour.
Sheets CodedSheets();

Rgb ColorAt(const Image& image, int x, int y);

// Window-pixel rectangle [left, right) x [top, bottom).
struct Box {
  int left, top, right, bottom;
  bool operator==(const Box&) const = default;
};

// The bounding box of every pixel of exactly this colour, if any.
std::optional<Box> FindColor(const Image& image, Rgb color);

// How many pixels have exactly this colour.
int CountColor(const Image& image, Rgb color);

// Where every colour of an image lies and how often, gathered in one pass.
class ColorCensus {
 public:
  explicit ColorCensus(const Image& image);
  std::optional<Box> BoxOf(Rgb color) const;
  int CountOf(Rgb color) const;

 private:
  struct Entry {
    Box box;
    int count;
  };
  std::unordered_map<std::uint32_t, Entry> entries_;
};

// The window box of a logical rectangle on the 4x canvas.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.right << ") x [" << b.top << ", " << b.bottom << ")";
}

constexpr Box WindowBox(int x, int y, int w, int h) {
  return {4 * x, 4 * y, 4 * (x + w), 4 * (y + h)};
}

}  // namespace scamper::test
