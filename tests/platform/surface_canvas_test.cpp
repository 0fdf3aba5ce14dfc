// The canvas on an SDL surface gives the surface exactly the software render,
// whatever the surface's pixel format, and paints 32-bit RGB surfaces in place.

#include "platform/surface_canvas.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "render/software_canvas.hpp"

namespace scamper {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// 2 x 2 cells of 3 x 3 texels, each texel its own colour, with every kind of
// alpha: see-through, partly see-through and opaque.
Sheet MixedSheet() {
  Image image;
  image.width = 6;
  image.height = 6;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const std::uint8_t alphas[] = {0, 90, 255, 255};
      image.rgba.insert(image.rgba.end(), {std::uint8_t(40 * x), std::uint8_t(30 * y + 5),
                                           std::uint8_t(200 - 20 * x), alphas[(x + y) % 4]});
    }
  return Sheet(std::make_shared<const Image>(std::move(image)), 3, 3, 4);
}

// A frame with everything the game draws: clear, blending, a coloured
// rectangle, cells at fractional positions, tinted and plain, and text.
void DrawScene(Canvas& canvas, const Sheet& sheet) {
  canvas.SetCanvasSize(20, 15);
  canvas.SetAlphaBlending();
  canvas.Clear();
  canvas.SetColor(30, 160, 250);
  canvas.FillRect(2.5f, 1, 9, 6);
  canvas.SetColor(255, 255, 255);
  for (int frame = 0; frame < 4; ++frame) canvas.DrawCell(sheet, 1.25f + 4 * frame, 3.5f, frame);
  canvas.SetColor(255, 128, 0);
  canvas.DrawCell(sheet, 7, 2.75f, 1);
  canvas.DrawText("Ab", 3, 0.5f);
}

using Rgb = std::array<Uint8, 3>;

// The colour of every pixel of a surface, as SDL reads its format.
std::vector<Rgb> ColorsOf(const SDL_Surface* surface) {
  std::vector<Rgb> colors;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel;
      Uint32 value = 0;
      switch (surface->format->BytesPerPixel) {
        case 2:
          value = *reinterpret_cast<const Uint16*>(pixel);
          break;
        case 3:
          value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? pixel[0] | pixel[1] << 8 | pixel[2] << 16
                                                  : pixel[2] | pixel[1] << 8 | pixel[0] << 16;
          break;
        default:
          std::memcpy(&value, pixel, sizeof value);
      }
      Rgb color{};
      SDL_GetRGB(value, surface->format, &color[0], &color[1], &color[2]);
      colors.push_back(color);
    }
  return colors;
}

struct FormatCase {
  Uint32 format;
  bool paintedInPlace;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << SDL_GetPixelFormatName(c.format); }

class SurfaceFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(SurfaceFormats, GetExactlyTheSoftwareRender) {
  const FormatCase c = GetParam();
  const Sheet sheet = MixedSheet();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.format));
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SurfaceCanvas canvas(surface.get());
  DrawScene(canvas.canvas(), sheet);
  const bool paintedBeforeFinish =
      ColorsOf(surface.get()) != std::vector<Rgb>(kWidth * kHeight, Rgb{});
  EXPECT_EQ(paintedBeforeFinish, c.paintedInPlace);
  canvas.Finish();

  SoftwareCanvas reference(kWidth, kHeight);
  DrawScene(reference, sheet);
  SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.format));
  ASSERT_EQ(
      SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGBA32, reference.image().rgba.data(),
                        kWidth * 4, c.format, expected->pixels, expected->pitch),
      0)
      << SDL_GetError();
  EXPECT_TRUE(ColorsOf(surface.get()) == ColorsOf(expected.get()));
}

// The window's usual formats are painted in place; the others through a conversion.
INSTANTIATE_TEST_SUITE_P(Platform, SurfaceFormats,
                         testing::Values(FormatCase{SDL_PIXELFORMAT_RGB888, true},
                                         FormatCase{SDL_PIXELFORMAT_ARGB8888, true},
                                         FormatCase{SDL_PIXELFORMAT_BGR888, true},
                                         FormatCase{SDL_PIXELFORMAT_ABGR8888, true},
                                         FormatCase{SDL_PIXELFORMAT_RGBA8888, false},
                                         FormatCase{SDL_PIXELFORMAT_RGB565, false},
                                         FormatCase{SDL_PIXELFORMAT_RGB24, false}));

TEST(SurfaceCanvas, WithoutASurfacePaintsNowhere) {
  SurfaceCanvas canvas(nullptr);
  DrawScene(canvas.canvas(), MixedSheet());
  canvas.Finish();
  EXPECT_EQ(canvas.surface(), nullptr);
}

}  // namespace
}  // namespace scamper
