/*
 * Runs Engine::Draw on a new SoftwareCanvas for each call, so no canvas state carries over between
 * frames; SaveScreenshot passes the image to SavePng and returns its result.
 */
#include "render/screenshot.hpp"

#include "render/engine_draw.hpp"
#include "render/png_io.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

Image RenderFrame(const Game& game, const Sheets& sheets) {
  SoftwareCanvas canvas;
  Engine::Draw(game, canvas, sheets);
  return canvas.TakeImage();
}

std::optional<std::string> SaveScreenshot(const Game& game, const Sheets& sheets,
                                          const std::string& path) {
  return SavePng(path, RenderFrame(game, sheets));
}

}  // namespace scamper
