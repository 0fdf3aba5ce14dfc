// The game's icon: the player's face cut from the sheet, scaled by whole pixels so it stays
// crisp at every size of the icon theme, and the --icon option that asks for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "icon.hpp"
#include "image.hpp"
#include "png_file.hpp"

namespace gfxc {
namespace {

// A sheet whose every pixel is told apart by its colour, so a misplaced cut shows.
Image NumberedSheet() {
  Image sheet(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      sheet.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    }
  }
  return sheet;
}

int OpaquePixels(const Image& image) {
  int count = 0;
  for (const Rgba& pixel : image.pixels()) count += pixel.a != 0 ? 1 : 0;
  return count;
}

TEST(GfxcIcon, IsTheStandingPlayersFaceInATransparentFrame) {
  const Image sheet = NumberedSheet();
  const Image icon = PaintIcon(sheet, kIconBaseSize);
  ASSERT_EQ(icon.width(), kIconBaseSize);
  ASSERT_EQ(icon.height(), kIconBaseSize);
  // Player cell 0 is the sheet's top-left 16x16; its columns 1-12 and rows 2-13 hold the face.
  for (int y = 0; y < kIconBaseSize; ++y) {
    for (int x = 0; x < kIconBaseSize; ++x) {
      const bool inFace = x >= 2 && x < 14 && y >= 2 && y < 14;
      const Rgba expected = inFace ? sheet.At(x - 1, y) : Rgba{};
      EXPECT_EQ(icon.At(x, y), expected) << "at " << x << "," << y;
    }
  }
}

TEST(GfxcIcon, GrowsByWholePixelsAtEveryThemeSize) {
  const Image sheet = NumberedSheet();
  const Image base = PaintIcon(sheet, kIconBaseSize);
  for (int size : {32, 48, 64, 128, 256}) {
    const Image icon = PaintIcon(sheet, size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    const int scale = size / kIconBaseSize;
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x)
        wrong += icon.At(x, y) == base.At(x / scale, y / scale) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0) << "pixels of the " << size << " px icon that are not whole blocks";
  }
}

TEST(GfxcIcon, OptionTakesAMultipleOfTheBaseSizeAndAFile) {
  const auto good = ParseIconRequest("48:icons/48x48/scamper.png");
  ASSERT_TRUE(std::holds_alternative<IconRequest>(good)) << std::get<std::string>(good);
  EXPECT_EQ(std::get<IconRequest>(good).size, 48);
  EXPECT_EQ(std::get<IconRequest>(good).path, "icons/48x48/scamper.png");

  for (const char* bad : {"20:icon.png", "0:icon.png", "-16:icon.png", "2048:icon.png",
                          "16x16:icon.png", ":icon.png", "64", "64:", "big:icon.png"}) {
    const auto parsed = ParseIconRequest(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad << " was accepted";
    EXPECT_NE(std::get<std::string>(parsed).find(bad), std::string::npos)
        << "the message does not quote " << bad << ": " << std::get<std::string>(parsed);
  }
}

// The face must stay where the icon cuts it when the player's poses are redrawn.
TEST(GfxcIcon, TheBuiltWindowIconShowsAFace) {
  const char* gameDir = std::getenv("SCAMPER_GAME_DIR");
  ASSERT_NE(gameDir, nullptr) << "SCAMPER_GAME_DIR is not set";
  const std::string path = std::string(gameDir) + "/icon.png";
  Image icon(0, 0);
  bool hadAlpha = false;
  ASSERT_EQ(ReadPng(path, icon, hadAlpha), std::nullopt) << path;
  EXPECT_EQ(icon.width(), 64);
  EXPECT_EQ(icon.height(), 64);
  // The face fills most of its 12 x 12 part of the 16 x 16 picture.
  EXPECT_GT(OpaquePixels(icon), 64 * 64 / 3);
  EXPECT_EQ(icon.At(0, 0).a, 0) << "the frame around the face is not transparent";
}

}  // namespace
}  // namespace gfxc
