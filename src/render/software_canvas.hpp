#pragma once
// A Canvas that paints into an RGBA image of window pixels, for screenshots,
// tests and the map viewer. It rasterizes exactly as the window's GL canvas:
// pixel centres decide coverage, cells are sampled nearest-pixel.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "render/canvas.hpp"
#include "render/image.hpp"
#include "render/sheet.hpp"

namespace scamper {

class SoftwareCanvas final : public Canvas {
 public:
  // The output starts black; the logical canvas starts at the output's own size.
  explicit SoftwareCanvas(int outputWidth = 800, int outputHeight = 600);

  void SetCanvasSize(int w, int h) override;
  void SetAlphaBlending() override;
  void Clear() override;
  void SetOrigin(float x, float y) override;
  void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
  void FillRect(float x, float y, float w, float h) override;
  void DrawCell(const Sheet& sheet, float x, float y, int frame) override;
  void DrawText(std::string_view text, float x, float y) override;

  const Image& image() const { return image_; }
  // Hands over the picture; the canvas is not to be drawn on afterwards.
  Image TakeImage() { return std::move(image_); }

 private:
  // Window pixels whose centres lie inside a quad: [x0, x1) x [y0, y1), clipped.
  struct PixelSpan {
    int first = 0;
    int end = 0;
  };
  struct Quad {
    float left, top;  // window pixels
    PixelSpan columns, rows;
  };
  Quad Cover(float x, float y, float w, float h) const;
  void Blend(std::uint8_t* dst, const std::uint8_t* texel) const;

  Image image_;
  Sheet font_;
  float scaleX_ = 1;  // window pixels per logical pixel
  float scaleY_ = 1;
  float originX_ = 0;
  float originY_ = 0;
  std::uint8_t color_[3] = {255, 255, 255};
  bool white_ = true;  // texels are drawn unchanged
  bool blending_ = false;
  std::vector<int> texelColumns_;  // per covered column, reused between draws
};

}  // namespace scamper
