#include "render/software_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "render/font.hpp"

namespace scamper {
namespace {

// The first pixel X whose centre X + 0.5 lies at or after `edge`, clipped to
// [0, limit]: a quad [x0, x1) covers the pixels from this of x0 to this of x1.
// Doubles hold the float edges exactly, so the centre test is decided without
// rounding; far-off or NaN edges clip instead of overflowing.
int FirstCentreAtOrAfter(double edge, int limit) {
  const double pixel = std::ceil(edge - 0.5);
  if (!(pixel > 0)) return 0;
  return pixel < limit ? static_cast<int>(pixel) : limit;
}

// Nearest texel of a cell for the pixel whose centre is `centre` window pixels
// past the quad's edge; the clamp guards the last texel against float edges.
int TexelIndex(double centre, double scale, int cellSize) {
  return std::clamp(static_cast<int>(std::floor(centre / scale)), 0, cellSize - 1);
}

// Rounds numerator / (255 * 255) to the nearest integer; halves never occur.
std::uint8_t RoundOver255Squared(unsigned numerator) {
  return static_cast<std::uint8_t>((numerator + 65025 / 2) / 65025);
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int outputWidth, int outputHeight)
    : font_(MakeFontSheet()), texelColumns_(outputWidth) {
  image_.width = outputWidth;
  image_.height = outputHeight;
  image_.rgba.resize(static_cast<std::size_t>(outputWidth) * outputHeight * 4);
  Clear();
}

void SoftwareCanvas::SetCanvasSize(int w, int h) {
  scaleX_ = static_cast<float>(image_.width) / static_cast<float>(w);
  scaleY_ = static_cast<float>(image_.height) / static_cast<float>(h);
}

void SoftwareCanvas::SetAlphaBlending() { blending_ = true; }

void SoftwareCanvas::Clear() {
  for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
    image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 0;
    image_.rgba[i + 3] = 255;
  }
}

void SoftwareCanvas::SetOrigin(float x, float y) {
  originX_ = x;
  originY_ = y;
}

void SoftwareCanvas::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  color_[0] = r;
  color_[1] = g;
  color_[2] = b;
  white_ = r == 255 && g == 255 && b == 255;
}

SoftwareCanvas::Quad SoftwareCanvas::Cover(float x, float y, float w, float h) const {
  // The origin is added in logical pixels first, then scaled, all in float, as GL does.
  const float left = (x + originX_) * scaleX_;
  const float top = (y + originY_) * scaleY_;
  const float right = (x + originX_ + w) * scaleX_;
  const float bottom = (y + originY_ + h) * scaleY_;
  Quad quad{left, top, {}, {}};
  quad.columns = {FirstCentreAtOrAfter(left, image_.width),
                  FirstCentreAtOrAfter(right, image_.width)};
  quad.rows = {FirstCentreAtOrAfter(top, image_.height),
               FirstCentreAtOrAfter(bottom, image_.height)};
  return quad;
}

void SoftwareCanvas::Blend(std::uint8_t* dst, const std::uint8_t* texel) const {
  const unsigned alpha = texel[3];
  if (blending_ && alpha == 0) return;
  if (alpha == 255 && white_) {  // most texels: opaque and drawn unchanged
    std::copy_n(texel, 4, dst);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    const unsigned source = texel[c] * color_[c];  // colour-multiplied, scaled by 255
    dst[c] = blending_ ? RoundOver255Squared(source * alpha + dst[c] * (255 - alpha) * 255)
                       : RoundOver255Squared(source * 255);
  }
  // Destination alpha as the window keeps it: a + d * (1 - a), so opaque stays opaque.
  dst[3] = blending_ ? static_cast<std::uint8_t>(alpha + (dst[3] * (255 - alpha) + 127) / 255)
                     : static_cast<std::uint8_t>(alpha);
}

void SoftwareCanvas::FillRect(float x, float y, float w, float h) {
  const Quad quad = Cover(x, y, w, h);
  const std::uint8_t texel[4] = {255, 255, 255, 255};
  if (quad.columns.first >= quad.columns.end) return;
  for (int row = quad.rows.first; row < quad.rows.end; ++row) {
    std::uint8_t* dst = image_.Pixel(quad.columns.first, row);
    for (int col = quad.columns.first; col < quad.columns.end; ++col, dst += 4) Blend(dst, texel);
  }
}

void SoftwareCanvas::DrawCell(const Sheet& sheet, float x, float y, int frame) {
  if (frame < 0 || frame >= sheet.cell_count()) return;
  const int cellW = sheet.cell_width();
  const int cellH = sheet.cell_height();
  const Quad quad = Cover(x, y, static_cast<float>(cellW), static_cast<float>(cellH));
  const Image& source = sheet.image();
  const int left = sheet.CellLeft(frame);
  const int top = sheet.CellTop(frame);
  for (int col = quad.columns.first; col < quad.columns.end; ++col)
    texelColumns_[col] = left + TexelIndex(col + 0.5 - quad.left, scaleX_, cellW);
  if (quad.columns.first >= quad.columns.end) return;
  for (int row = quad.rows.first; row < quad.rows.end; ++row) {
    const std::uint8_t* texels =
        source.Pixel(0, top + TexelIndex(row + 0.5 - quad.top, scaleY_, cellH));
    std::uint8_t* dst = image_.Pixel(quad.columns.first, row);
    for (int col = quad.columns.first; col < quad.columns.end; ++col, dst += 4)
      Blend(dst, texels + 4 * texelColumns_[col]);
  }
}

void SoftwareCanvas::DrawText(std::string_view text, float x, float y) {
  DrawTextInCells(*this, font_, text, x, y);
}

}  // namespace scamper
