#include "platform/surface_canvas.hpp"

#include <array>
#include <cstring>
#include <optional>

namespace scamper {
namespace {

// Which byte of a pixel in memory a channel mask selects, when it selects one whole byte.
std::optional<int> ByteOf(Uint32 mask) {
  std::array<unsigned char, sizeof mask> bytes;
  std::memcpy(bytes.data(), &mask, sizeof mask);
  std::optional<int> found;
  for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
    if (bytes[i] == 0xff && !found)
      found = i;
    else if (bytes[i] != 0)
      return std::nullopt;
  }
  return found;
}

// The byte order in which the canvas can paint the format's pixels, if there is one.
std::optional<PixelOrder> PaintableOrder(const SDL_PixelFormat& format) {
  if (format.BytesPerPixel != 4) return std::nullopt;
  if (format.Amask != 0 && ByteOf(format.Amask) != 3) return std::nullopt;
  const auto red = ByteOf(format.Rmask), green = ByteOf(format.Gmask), blue = ByteOf(format.Bmask);
  if (green != 1) return std::nullopt;
  if (red == 0 && blue == 2) return PixelOrder::rgba;
  if (red == 2 && blue == 0) return PixelOrder::bgra;
  return std::nullopt;
}

SoftwareCanvas CanvasFor(SDL_Surface* surface) {
  if (surface == nullptr) return SoftwareCanvas();
  if (auto order = PaintableOrder(*surface->format))
    return SoftwareCanvas(PixelRows{static_cast<std::uint8_t*>(surface->pixels), surface->w,
                                    surface->h, surface->pitch, *order});
  return SoftwareCanvas(surface->w, surface->h);
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(SDL_Surface* surface)
    : surface_(surface),
      straight_(surface == nullptr || PaintableOrder(*surface->format).has_value()),
      canvas_(CanvasFor(surface)) {}

void SurfaceCanvas::Finish() {
  if (straight_) return;
  const Image& image = canvas_.image();
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                    image.width * 4, surface_->format->format, surface_->pixels, surface_->pitch);
}

}  // namespace scamper
