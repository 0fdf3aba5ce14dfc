// The gfx.png that the build compiles from assets/gfx: its shape, its completeness, and the
// player's poses fitting the collision probes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "image.hpp"
#include "png_file.hpp"
#include "sheet_coverage.hpp"
#include "sheet_layout.hpp"
#include "world/tile_catalogue.hpp"

namespace gfxc {
namespace {

Image LoadBuiltSheet(bool& hadAlpha) {
  const char* gameDir = std::getenv("SCAMPER_GAME_DIR");
  Image sheet(0, 0);
  if (gameDir == nullptr) {
    ADD_FAILURE() << "SCAMPER_GAME_DIR is not set";
    return sheet;
  }
  const std::string path = std::string(gameDir) + "/gfx.png";
  if (const auto error = ReadPng(path, sheet, hadAlpha)) ADD_FAILURE() << path << ": " << *error;
  return sheet;
}

// 128 x 136: the 256 frames every sheet has, then a row with the key signs.
TEST(GfxSheet, IsA128By136RgbaImageWithEveryPictureDrawn) {
  bool hadAlpha = false;
  const Image sheet = LoadBuiltSheet(hadAlpha);
  ASSERT_EQ(sheet.width(), 128);
  ASSERT_EQ(sheet.height(), 136);
  EXPECT_TRUE(hadAlpha);
  for (const Requirement& blank : FindBlankPictures(sheet)) {
    ADD_FAILURE() << Name(blank.id) << " (" << blank.role << ") is blank";
  }
}

// The rows and columns a player cell draws on, inclusive.
struct Extent {
  int top = 16;
  int bottom = -1;
  int left = 16;
  int right = -1;
};

Extent ExtentOf(const Image& sheet, int cell) {
  const Region region = RegionOf({PictureKind::kCell, cell});
  Extent extent;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (sheet.At(region.x + x, region.y + y).a == 0) continue;
      extent = {std::min(extent.top, y), std::max(extent.bottom, y), std::min(extent.left, x),
                std::max(extent.right, x)};
    }
  }
  return extent;
}

// Column 8 is the player's middle and row 15 the row above its feet's floor.
struct PoseBounds {
  int cell;
  int top;     // highest row allowed
  int bottom;  // lowest row drawn, exactly
};

TEST(GfxSheet, PlayerPosesFitTheirProbes) {
  bool hadAlpha = false;
  const Image sheet = LoadBuiltSheet(hadAlpha);
  ASSERT_EQ(sheet.width(), 128);
  const PoseBounds poses[] = {
      // walking: up to 14 px tall, feet on the bottom row
      {0, 2, 15},
      {1, 2, 15},
      {2, 2, 15},
      {8, 2, 15},
      {9, 2, 15},
      {10, 2, 15},
      // spinning: a ball from 13 to 3 px above the feet's floor
      {4, 3, 13},
      {5, 3, 13},
      {6, 3, 13},
      {12, 3, 13},
      {13, 3, 13},
      {14, 3, 13},
      // sliding and dead: 7 px high, on the floor
      {16, 9, 15},
      {17, 9, 15},
      {19, 9, 15},
      {21, 9, 15},
  };
  for (const PoseBounds& pose : poses) {
    const Extent extent = ExtentOf(sheet, pose.cell);
    EXPECT_GE(extent.top, pose.top) << "cell " << pose.cell;
    EXPECT_EQ(extent.bottom, pose.bottom) << "cell " << pose.cell;
  }
}

TEST(GfxSheet, LeftFacingPosesMirrorTheRightFacingOnesAboutThePlayersMiddle) {
  bool hadAlpha = false;
  const Image sheet = LoadBuiltSheet(hadAlpha);
  ASSERT_EQ(sheet.width(), 128);
  const int pairs[][2] = {{0, 8},  {1, 9},  {2, 10},  {3, 11},  {4, 12}, {5, 13},
                          {6, 14}, {7, 15}, {16, 17}, {18, 20}, {19, 21}};
  for (const auto& [right, left] : pairs) {
    const Region r = RegionOf({PictureKind::kCell, right});
    const Region l = RegionOf({PictureKind::kCell, left});
    for (int y = 0; y < 16; ++y) {
      for (int x = 1; x < 16; ++x) {
        ASSERT_EQ(sheet.At(l.x + x, l.y + y), sheet.At(r.x + 16 - x, r.y + y))
            << "cells " << right << " and " << left << " at (" << x << ", " << y << ")";
      }
    }
  }
}

namespace catalogue {

using scamper::FrameOf;
using scamper::TileInfo;
using scamper::TileInfoOf;
using scamper::TileKind;

// Every frame a tile can show in any state, with the tile that shows it.
std::map<int, int> FramesShownByTiles() {
  std::map<int, int> shownBy;
  for (int tile = 0; tile < scamper::Tiles::count; ++tile) {
    for (bool on : {true, false})
      for (bool visible : {true, false})
        for (int elapsed = 0; elapsed < 40; ++elapsed)
          if (const int frame = FrameOf(tile, on, visible, elapsed); frame >= 0)
            shownBy.emplace(frame, tile);
  }
  return shownBy;
}

// Every frame a tile can show in any state is a picture the sheet must paint, and only
// those: the sheet's layout is the catalogue's.
TEST(GfxSheetLayout, RequiresEveryFrameTheTilesShow) {
  std::map<int, std::string> painted;
  for (const Requirement& required : RequiredPictures())
    if (required.id.kind == PictureKind::kFrame) painted[required.id.number] = required.role;

  for (const auto& [frame, tile] : FramesShownByTiles()) {
    const TileInfo& info = TileInfoOf(tile);
    // Frame 0 lies under the first player cell; the empty tile is blank on purpose.
    if (info.kind == TileKind::frameZero || tile == scamper::Tiles::openAir) continue;
    const auto role = painted.find(frame);
    ASSERT_NE(role, painted.end())
        << "frame " << frame << " of tile " << tile << " (" << info.name << ") is not on the sheet";
    EXPECT_TRUE(role->second.starts_with(info.name)) << "frame " << frame << ": " << role->second;
  }
  const auto shown = FramesShownByTiles();
  for (const auto& [frame, role] : painted)
    EXPECT_TRUE(shown.contains(frame)) << "frame " << frame << " (" << role << ") shows no tile";
}

// The two cuttings share pixels: a tile's frame must not lie under a player cell.
TEST(GfxSheetLayout, NoTileFrameLiesUnderAPlayerCell) {
  for (const Requirement& frame : RequiredPictures()) {
    if (frame.id.kind != PictureKind::kFrame) continue;
    const Region f = RegionOf(frame.id);
    for (int cell = 0; cell < PictureCount(PictureKind::kCell); ++cell) {
      const Region c = RegionOf({PictureKind::kCell, cell});
      const bool overlaps =
          f.x < c.x + c.size && c.x < f.x + f.size && f.y < c.y + c.size && c.y < f.y + f.size;
      EXPECT_FALSE(overlaps) << Name(frame.id) << " (" << frame.role << ") lies under cell "
                             << cell;
    }
  }
}

}  // namespace catalogue
}  // namespace
}  // namespace gfxc
