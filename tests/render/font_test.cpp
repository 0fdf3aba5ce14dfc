// The built-in font: every printable character has its own inked glyph.

#include "render/font.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace scamper {
namespace {

// Flattens one glyph row by row into kGlyphWidth * kGlyphHeight flags, so that whole glyphs
// compare with == and can serve as map keys.
std::vector<bool> GlyphPixels(int code) {
  std::vector<bool> pixels;
  for (int row = 0; row < kGlyphHeight; ++row)
    for (int col = 0; col < kGlyphWidth; ++col) pixels.push_back(IsGlyphInked(code, col, row));
  return pixels;
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyph) {
  std::map<std::vector<bool>, char> seen;
  // Space has to be proven blank first, since the loop below takes it as the pattern for no ink.
  EXPECT_EQ(GlyphPixels(' '), std::vector<bool>(kGlyphWidth * kGlyphHeight, false));
  for (int code = 33; code <= 127; ++code) {
    const auto pixels = GlyphPixels(code);
    EXPECT_NE(pixels, GlyphPixels(' ')) << "no ink in " << char(code);
    // On a duplicate, emplace keeps the old entry and returns it, so the message can name the
    // earlier character with the same pixels.
    const auto [where, fresh] = seen.emplace(pixels, char(code));
    EXPECT_TRUE(fresh) << char(code) << " looks like " << where->second;
  }
}

// The status bar's digits and letters sit above canvas row 14, just below the icons' top.
TEST(Font, DigitsAndCapitalsStayInsideTheStatusBar) {
  // Only rows 0 to 12 may hold ink. Text drawn at y = 1 then ends on canvas row 13 at the latest.
  for (const char c : std::string("0123456789/:LevlABCDEFGHIJKLMNOPQRSTUVWXYZ!")) {
    for (int row = 13; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        EXPECT_FALSE(IsGlyphInked(c, col, row)) << c << " row " << row;
  }
}

TEST(Font, AtlasHasOpaqueWhiteInkOnClearCells) {
  const Image atlas = MakeFontImage();
  ASSERT_EQ(atlas.width, 128);
  ASSERT_EQ(atlas.height, 96);
  const Sheet sheet = MakeFontSheet();
  EXPECT_EQ(sheet.cell_count(), kGlyphCount);
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const int cell = code - kFirstGlyphCode;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int col = 0; col < kGlyphWidth; ++col) {
        const std::uint8_t* p = atlas.Pixel(sheet.CellLeft(cell) + col, sheet.CellTop(cell) + row);
        const std::uint8_t expected = IsGlyphInked(code, col, row) ? 255 : 0;
        ASSERT_EQ(p[3], expected) << char(code) << " " << col << "," << row;
        if (expected) {
          // The AND is 255 only when red, green and blue are all 255, so one check proves white.
          ASSERT_EQ(p[0] & p[1] & p[2], 255);
        }
      }
    }
  }
}

}  // namespace
}  // namespace scamper
