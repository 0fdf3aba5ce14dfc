#pragma once
// An image cut into equal cells, counted left to right and then top to bottom.
// Pixels at the right or bottom edge that do not fill a whole cell are never used.

#include <memory>

#include "render/image.hpp"

namespace scamper {

class Sheet {
 public:
  // Cuts `image` into cellW x cellH cells; the image is shared by every cutting of it.
  Sheet(std::shared_ptr<const Image> image, int cellW, int cellH, int cellCount)
      : image_(std::move(image)), cellW_(cellW), cellH_(cellH), cellCount_(cellCount) {}

  // Whether the image holds at least `cellCount` whole cells of that size.
  static bool Fits(const Image& image, int cellW, int cellH, int cellCount) {
    return static_cast<long long>(image.width / cellW) * (image.height / cellH) >= cellCount;
  }

  const Image& image() const { return *image_; }
  const std::shared_ptr<const Image>& shared_image() const { return image_; }
  int cell_width() const { return cellW_; }
  int cell_height() const { return cellH_; }
  int cell_count() const { return cellCount_; }
  int CellLeft(int frame) const { return (frame % Across()) * cellW_; }
  int CellTop(int frame) const { return (frame / Across()) * cellH_; }

 private:
  int Across() const { return image_->width / cellW_; }

  std::shared_ptr<const Image> image_;
  int cellW_;
  int cellH_;
  int cellCount_;
};

// The two cuttings of gfx.png the game draws with.
struct Sheets {
  Sheet gfx8;   // 8x8 cells: tiles, icons, effects (256 cells; a taller sheet adds key signs)
  Sheet gfx16;  // 16x16 cells: the player's poses (22 cells)
};

inline constexpr int kGfx8Cells = 256;
inline constexpr int kGfx16Cells = 22;

}  // namespace scamper
