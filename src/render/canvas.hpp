#pragma once
// The drawing operations the game uses, on a logical canvas spread over the
// output. The software canvas implements it for every screen.

#include <cstdint>
#include <string_view>

namespace scamper {

class Sheet;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The canvas becomes w x h logical pixels spread over the whole target; outside is clipped.
  virtual void SetCanvasSize(int w, int h) = 0;
  // Later draws mix as source * alpha + destination * (1 - alpha).
  virtual void SetAlphaBlending() = 0;
  // Fills the whole canvas with black.
  virtual void Clear() = 0;
  // (x, y) is added to the position of every later draw.
  virtual void SetOrigin(float x, float y) = 0;
  // Fill colour of rectangles; multiplies the texels of sheet cells and text. Starts white.
  virtual void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
  virtual void FillRect(float x, float y, float w, float h) = 0;
  // Draws one cell of the sheet with its top-left corner at (x, y), nearest-pixel,
  // fractional positions kept. `frame` must lie within the sheet's cell count.
  virtual void DrawCell(const Sheet& sheet, float x, float y, int frame) = 0;
  // Draws text in the built-in 8x16 font; codes outside 32..127 are skipped.
  virtual void DrawText(std::string_view text, float x, float y) = 0;
};

}  // namespace scamper
