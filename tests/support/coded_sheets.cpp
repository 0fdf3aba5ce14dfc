/*
 * Paints sheets whose colours give away the cell index, and scans images for such colours.
 * FindColor and CountColor walk the whole image on each call, while ColorCensus walks it once and
 * then answers from a map keyed by the packed colour. Matching is exact on red, green and blue and
 * ignores alpha. Boxes are half-open, so a single pixel at (3, 1) gives 3, 1, 4, 2.
 */
#include "support/coded_sheets.hpp"

#include <algorithm>
#include <memory>

namespace scamper::test {
namespace {

std::shared_ptr<const Image> FlatCells(int across, int down, int cellSize, Rgb (*color)(int)) {
  Image image;
  image.width = across * cellSize;
  image.height = down * cellSize;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division finds the cell in row-major order: with 16 cells of 8 pixels across,
      // pixel (9, 17) gives 17 / 8 * 16 + 9 / 8 = 33.
      const Rgb c = color(y / cellSize * across + x / cellSize);
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  }
  return std::make_shared<const Image>(std::move(image));
}

Rgb Color8(int f) { return Gfx8Color(f); }
Rgb Color16(int g) { return Gfx16Color(g); }

}  // namespace

Sheets CodedSheets() {
  return Sheets{Sheet(FlatCells(16, 16, 8, Color8), 8, 8, kGfx8Cells),
                Sheet(FlatCells(8, 3, 16, Color16), 16, 16, kGfx16Cells)};
}

Rgb ColorAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

std::optional<Box> FindColor(const Image& image, Rgb color) {
  std::optional<Box> box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (ColorAt(image, x, y) != color) continue;
      // The first match gives min and max real bounds to grow from; without a match the box stays
      // empty.
      if (!box) box = Box{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x + 1);
      box->top = std::min(box->top, y);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

int CountColor(const Image& image, Rgb color) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += ColorAt(image, x, y) == color;
  return count;
}

namespace {
// Each channel keeps its own 8 bits, so different colours never share a key: (1, 2, 3) becomes
// 0x010203.
std::uint32_t Key(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }
}  // namespace

ColorCensus::ColorCensus(const Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // An entry already there is left as it is. A new one starts at count 0 because the increment
      // below also counts its first pixel.
      auto [it, fresh] =
          entries_.try_emplace(Key(ColorAt(image, x, y)), Entry{{x, y, x + 1, y + 1}, 0});
      Box& box = it->second.box;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
      ++it->second.count;
    }
  }
}

std::optional<Box> ColorCensus::BoxOf(Rgb color) const {
  const auto it = entries_.find(Key(color));
  if (it == entries_.end()) return std::nullopt;
  return it->second.box;
}

int ColorCensus::CountOf(Rgb color) const {
  const auto it = entries_.find(Key(color));
  return it == entries_.end() ? 0 : it->second.count;
}

}  // namespace scamper::test
