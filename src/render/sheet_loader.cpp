/*
 * Decodes a sheet, checks its size and returns two cuttings that share one image, or a message in
 * the variant's other alternative.
 */
#include "render/sheet_loader.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "render/png_io.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper {

std::variant<Sheets, std::string> CutSheets(Image image) {
  // Neither test implies the other: 8 x 2048 pixels hold 256 small cells but no 16-pixel-wide one.
  if (!Sheet::Fits(image, 8, 8, kGfx8Cells) || !Sheet::Fits(image, 16, 16, kGfx16Cells)) {
    return std::to_string(image.width) + " x " + std::to_string(image.height) +
           " pixels is too small: the sheet needs " + std::to_string(kGfx8Cells) +
           " whole 8 x 8 cells and " + std::to_string(kGfx16Cells) +
           " whole 16 x 16 cells (for example 128 x 128 pixels)";
  }
  // A taller sheet also holds the key signs' frames, which come after the first 256.
  const long long wholeFrames = static_cast<long long>(image.width / 8) * (image.height / 8);
  // 128 x 136 pixels give 16 * 17 = 272 frames, capped at kFrameCount.
  const int frames = static_cast<int>(std::min<long long>(wholeFrames, kFrameCount));
  // The move empties `image`, so its sizes are read before this.
  auto shared = std::make_shared<const Image>(std::move(image));
  return Sheets{Sheet(shared, 8, 8, frames), Sheet(shared, 16, 16, kGfx16Cells)};
}

std::variant<Sheets, std::string> LoadSheets(const std::string& path) {
  auto decoded = LoadPng(path);
  // LoadPng's message already starts with the path, unlike the one from CutSheets below.
  if (auto* message = std::get_if<std::string>(&decoded)) return std::move(*message);
  auto cut = CutSheets(std::move(std::get<Image>(decoded)));
  if (auto* message = std::get_if<std::string>(&cut)) return path + ": " + *message;
  return cut;
}

}  // namespace scamper
