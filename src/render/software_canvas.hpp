#pragma once
// The game's one renderer: a Canvas that paints 32-bit pixels in memory, either
// an RGBA image of its own (screenshots, tests, the map viewer) or rows owned
// by someone else in either byte order (the window's surface). Pixel centres
// decide coverage, cells are sampled nearest-pixel and blending rounds to the
// nearest value, so every screen shows the same pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "render/canvas.hpp"
#include "render/image.hpp"
#include "render/sheet.hpp"
#include "world/screen.hpp"

namespace scamper {

// The bytes of one pixel in memory, first to last; the fourth is alpha (or unused).
enum class PixelOrder { rgba, bgra };

// Rows of 4-byte pixels that the canvas paints but does not own.
struct PixelRows {
  std::uint8_t* first = nullptr;  // the top-left pixel
  int width = 0;
  int height = 0;
  std::ptrdiff_t pitch = 0;  // bytes from one row to the next
  PixelOrder order = PixelOrder::rgba;
};

class SoftwareCanvas final : public Canvas {
 public:
  // Paints an RGBA image of its own, which starts black; the logical canvas
  // starts at the output's own size. By default the output is the window's size.
  explicit SoftwareCanvas(int outputWidth = kWindowWidth, int outputHeight = kWindowHeight);
  // Paints `target`, which must outlive the canvas; it is cleared to black.
  explicit SoftwareCanvas(const PixelRows& target);

  void SetCanvasSize(int w, int h) override;
  void SetAlphaBlending() override;
  void Clear() override;
  void SetOrigin(float x, float y) override;
  void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
  void FillRect(float x, float y, float w, float h) override;
  void DrawCell(const Sheet& sheet, float x, float y, int frame) override;
  void DrawText(std::string_view text, float x, float y) override;

  // The canvas's own picture (empty when it paints rows it does not own).
  const Image& image() const { return image_; }
  // Hands over the picture; the canvas is not to be drawn on afterwards.
  Image TakeImage() { return std::move(image_); }

  // Texels of a sheet cut into cells of one size, kept in the canvas's byte
  // order with each cell row's kind, so that drawing converts no texel and
  // skips see-through rows whole. Made on a sheet's first draw.
  struct PreparedSheet;
  enum class RowKind : std::uint8_t;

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
  // Consecutive covered columns that show the same texel column of a cell.
  struct ColumnRun {
    int count;
    int texel;
  };

  // What the runs of a quad follow from: its first covered centre, measured from its
  // left edge, the columns it covers, the scale and the cell's width.
  struct RunsKey {
    double firstCentre;
    int columns;
    float scale;
    int cellWidth;
    bool operator==(const RunsKey&) const = default;
  };

  // What a texel does to the pixels it covers under the current colour and blending.
  struct TexelEffect;

  PixelRows Rows();
  int OutputWidth() const { return ownsPixels_ ? image_.width : target_.width; }
  int OutputHeight() const { return ownsPixels_ ? image_.height : target_.height; }
  Quad Cover(float x, float y, float w, float h) const;
  const PreparedSheet& Prepare(const Sheet& sheet);
  void CutIntoRuns(const Quad& quad, int cellWidth);
  TexelEffect EffectOf(std::uint32_t texel) const;
  void PaintRow(std::uint8_t* dst, const std::uint32_t* texels, RowKind kind) const;

  Image image_;             // the own picture, when there is one
  PixelRows target_;        // the rows painted when there is no own picture
  bool ownsPixels_ = true;  // paints image_
  PixelOrder order_ = PixelOrder::rgba;
  Sheet font_;
  float scaleX_ = 1;  // window pixels per logical pixel
  float scaleY_ = 1;
  float originX_ = 0;
  float originY_ = 0;
  std::uint8_t shade_[3] = {255, 255, 255};  // the colour, by byte of a pixel in memory
  bool white_ = true;                        // texels are drawn unchanged
  bool blending_ = false;
  std::vector<std::shared_ptr<const PreparedSheet>> prepared_;
  std::vector<ColumnRun> runs_;     // of the quad being drawn, reused between draws
  std::optional<RunsKey> runsKey_;  // what runs_ was cut for
};

}  // namespace scamper
