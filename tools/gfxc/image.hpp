#pragma once
// An RGBA image, 8 bits per channel, rows top to bottom.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfxc {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;  // 0 is fully transparent

  friend bool operator==(const Rgba&, const Rgba&) = default;
};
// PNG rows are written straight from the pixel vector.
static_assert(sizeof(Rgba) == 4);

class Image {
 public:
  Image(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  std::vector<Rgba>& pixels() { return pixels_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace gfxc
