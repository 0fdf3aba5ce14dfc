// The software canvas follows the window's rasterization: pixel centres decide
// coverage, texels are picked nearest, blending rounds to the nearest value.

#include "render/software_canvas.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "support/coded_sheets.hpp"

namespace scamper {
namespace {

using test::Box;
using test::FindColor;
using test::Rgb;

constexpr Rgb kRed{255, 0, 0};

SoftwareCanvas GameCanvas() {
  SoftwareCanvas canvas;
  canvas.SetCanvasSize(200, 150);
  canvas.SetAlphaBlending();
  return canvas;
}

// A sheet of 2 x 2 cells of 2 x 2 texels; texel (x, y) of the image has the
// colour (10 + x, 20 + y, 30) and the given alpha.
Sheet TinySheet(std::uint8_t alpha = 255) {
  Image image;
  image.width = 4;
  image.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      image.rgba.insert(image.rgba.end(), {std::uint8_t(10 + x), std::uint8_t(20 + y), 30, alpha});
  return Sheet(std::make_shared<const Image>(std::move(image)), 2, 2, 4);
}

Rgb Texel(int x, int y) { return {std::uint8_t(10 + x), std::uint8_t(20 + y), 30}; }

TEST(SoftwareCanvas, StartsBlackOpaqueAndClearsToIt) {
  SoftwareCanvas canvas(6, 4);
  for (int i = 0; i < 6 * 4; ++i) {
    EXPECT_EQ(canvas.image().rgba[4 * i], 0);
    EXPECT_EQ(canvas.image().rgba[4 * i + 3], 255);
  }
  canvas.FillRect(0, 0, 6, 4);  // white: the starting colour
  EXPECT_EQ(test::CountColor(canvas.image(), test::kWhite), 24);
  canvas.Clear();
  EXPECT_EQ(test::CountColor(canvas.image(), test::kBlack), 24);
}

struct RectCase {
  float x, y, w, h;
  std::optional<Box> covered;  // window pixels
};

void PrintTo(const RectCase& c, std::ostream* out) {
  *out << "rect " << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
}

class RectCoverage : public testing::TestWithParam<RectCase> {};

// A window pixel is filled when its centre lies inside the scaled rectangle.
TEST_P(RectCoverage, FillsPixelsWhoseCentresLieInside) {
  const RectCase c = GetParam();
  SoftwareCanvas canvas = GameCanvas();
  canvas.SetColor(255, 0, 0);
  canvas.FillRect(c.x, c.y, c.w, c.h);
  EXPECT_EQ(FindColor(canvas.image(), kRed), c.covered);
  const Box box = c.covered.value_or(Box{0, 0, 0, 0});
  EXPECT_EQ(test::CountColor(canvas.image(), kRed),
            (box.right - box.left) * (box.bottom - box.top));
}

INSTANTIATE_TEST_SUITE_P(
    Render, RectCoverage,
    testing::Values(RectCase{0, 0, 1, 1, Box{0, 0, 4, 4}},
                    RectCase{0.1f, 0, 1, 1, Box{0, 0, 4, 4}},      // 0.4 .. 4.4
                    RectCase{0.125f, 0, 1, 1, Box{0, 0, 4, 4}},    // 0.5 .. 4.5: centre 0.5 is in
                    RectCase{0.13f, 0, 1, 1, Box{1, 0, 5, 4}},     // 0.52 .. 4.52
                    RectCase{0.2f, 0.25f, 1, 1, Box{1, 1, 5, 5}},  // 0.8 .. 4.8, 1 .. 5
                    RectCase{10, 20, 0.1f, 1, std::nullopt},       // too thin for any centre
                    RectCase{-3, -2, 5, 4, Box{0, 0, 8, 8}},       // clipped at the top-left
                    RectCase{198.5f, 148, 10, 10, Box{794, 592, 800, 600}},  // and bottom-right
                    RectCase{1e30f, 0, 1, 1, std::nullopt},                  // far off
                    RectCase{-1e30f, -1e30f, 3e30f, 3e30f, Box{0, 0, 800, 600}}));

TEST(SoftwareCanvas, OriginIsAddedBeforeScaling) {
  SoftwareCanvas canvas = GameCanvas();
  canvas.SetColor(255, 0, 0);
  canvas.SetOrigin(-3.5f, 14);
  canvas.FillRect(5, 0, 1, 1);
  EXPECT_EQ(FindColor(canvas.image(), kRed), (Box{6, 56, 10, 60}));
}

TEST(SoftwareCanvas, SamplesCellsNearestPixelAtWindowResolution) {
  SoftwareCanvas canvas = GameCanvas();
  const Sheet sheet = TinySheet();
  canvas.DrawCell(sheet, 1.25f, 2, 3);  // cell 3: texels (2..3, 2..3), window x from 5
  EXPECT_EQ(FindColor(canvas.image(), Texel(2, 2)), (Box{5, 8, 9, 12}));
  EXPECT_EQ(FindColor(canvas.image(), Texel(3, 2)), (Box{9, 8, 13, 12}));
  EXPECT_EQ(FindColor(canvas.image(), Texel(2, 3)), (Box{5, 12, 9, 16}));
  EXPECT_EQ(FindColor(canvas.image(), Texel(3, 3)), (Box{9, 12, 13, 16}));
  EXPECT_FALSE(FindColor(canvas.image(), Texel(0, 0)));
}

// dst = src * a + dst * (1 - a), the colour multiplying the texel, rounded to nearest.
TEST(SoftwareCanvas, BlendsByTexelAlphaAndMultipliesByTheColour) {
  SoftwareCanvas canvas = GameCanvas();
  canvas.FillRect(1, 0, 1, 1);  // white under the right half
  canvas.SetColor(255, 128, 0);
  canvas.DrawCell(TinySheet(128), 0, 0, 0);
  const Image& image = canvas.image();
  // Texels (10, 20, 30) and (11, 20, 30) times the colour: (10, 10.04, 0) half over
  // black, and (11, 10.04, 0) half over white: 127 + (5.52, 5.04, 0).
  EXPECT_EQ(test::ColorAt(image, 0, 0), (Rgb{5, 5, 0}));
  EXPECT_EQ(test::ColorAt(image, 5, 0), (Rgb{133, 132, 127}));
  EXPECT_EQ(image.Pixel(0, 0)[3], 255);  // the window stays opaque

  canvas.SetColor(255, 255, 255);
  canvas.DrawCell(TinySheet(0), 0, 0, 0);  // fully transparent: no change
  EXPECT_EQ(test::ColorAt(image, 0, 0), (Rgb{5, 5, 0}));
}

TEST(SoftwareCanvas, OneToOneOutputForWholeMapPictures) {
  SoftwareCanvas canvas(16, 8);  // the logical canvas starts at the output's size
  canvas.SetAlphaBlending();
  canvas.DrawCell(TinySheet(), 3, 1, 1);
  EXPECT_EQ(FindColor(canvas.image(), Texel(2, 0)), (Box{3, 1, 4, 2}));
  EXPECT_EQ(FindColor(canvas.image(), Texel(3, 1)), (Box{4, 2, 5, 3}));
}

// Codes outside 32..127 are skipped without advancing the pen.
TEST(SoftwareCanvas, TextSkipsCodesWithoutGlyphs) {
  SoftwareCanvas plain = GameCanvas();
  plain.DrawText("Ab7", 10.5f, 20);
  SoftwareCanvas skipping = GameCanvas();
  skipping.DrawText(
      "\x01"
      "A\tb\x80\xff"
      "7\n",
      10.5f, 20);
  EXPECT_EQ(plain.image().rgba, skipping.image().rgba);
  EXPECT_GT(test::CountColor(plain.image(), test::kWhite), 0);

  SoftwareCanvas red = GameCanvas();
  red.SetColor(255, 0, 0);
  red.DrawText("Ab7", 10.5f, 20);
  EXPECT_EQ(test::CountColor(red.image(), kRed), test::CountColor(plain.image(), test::kWhite));
}

// Everything a frame does: clear, blending, a tinted rectangle, cells at
// fractional positions over each other, tinted and plain, and text.
void DrawMixedScene(Canvas& canvas, const Sheet& opaque, const Sheet& halfSeeThrough) {
  canvas.SetCanvasSize(20, 15);
  canvas.SetAlphaBlending();
  canvas.Clear();
  canvas.SetColor(30, 160, 250);
  canvas.FillRect(2.5f, 1, 9, 6);
  canvas.SetColor(255, 255, 255);
  for (int frame = 0; frame < 4; ++frame) canvas.DrawCell(opaque, 1.25f + 4 * frame, 3.5f, frame);
  canvas.DrawCell(halfSeeThrough, 6.5f, 4, 2);
  canvas.SetColor(255, 128, 0);
  canvas.DrawCell(halfSeeThrough, 7, 2.75f, 1);
  canvas.DrawText("Ab", 3, 0.5f);
}

// Rows owned by someone else, with padding past each row, painted in BGRA
// order: the same pixels as the canvas's own RGBA image, red and blue swapped,
// and the padding untouched.
TEST(SoftwareCanvas, PaintsRowsItIsGivenInEitherByteOrder) {
  constexpr int kWidth = 40, kHeight = 30, kPitch = kWidth * 4 + 12;
  const Sheet opaque = TinySheet();
  const Sheet halfSeeThrough = TinySheet(128);
  SoftwareCanvas own(kWidth, kHeight);
  DrawMixedScene(own, opaque, halfSeeThrough);

  std::vector<std::uint8_t> memory(kPitch * kHeight, 0xab);
  SoftwareCanvas given(PixelRows{memory.data(), kWidth, kHeight, kPitch, PixelOrder::bgra});
  DrawMixedScene(given, opaque, halfSeeThrough);

  EXPECT_TRUE(given.image().rgba.empty());
  int mismatches = 0, paddingTouched = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* rgba = own.image().Pixel(x, y);
      const std::uint8_t* bgra = &memory[y * kPitch + x * 4];
      if (bgra[0] != rgba[2] || bgra[1] != rgba[1] || bgra[2] != rgba[0] || bgra[3] != rgba[3])
        ++mismatches;
    }
    for (int i = kWidth * 4; i < kPitch; ++i) paddingTouched += memory[y * kPitch + i] != 0xab;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(paddingTouched, 0);
  EXPECT_GT(test::ColorCensus(own.image()).CountOf(Rgb{30, 160, 250}), 0);  // the scene shows
}

}  // namespace
}  // namespace scamper
