// mapview end to end: a level drawn to a PNG with a sheet whose every frame has its own
// colour, so each cell of the picture tells which frame was drawn there.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "render/image.hpp"
#include "render/png_io.hpp"
#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {
namespace {

using Rgb = std::array<int, 3>;

// Red rises and green falls with the frame number, so each frame from 0 to 255 has a colour of its
// own. Frame 185, for example, is {185, 70, 90}.
Rgb FrameColour(int frame) { return {frame, 255 - frame, 90}; }

// 16 x 16 frames of 8 x 8, each filled with its own opaque colour.
Image ColourSheet() {
  // Each pixel takes four bytes, red, green, blue and alpha, which makes 65536 bytes in all.
  Image sheet{128, 128, std::vector<std::uint8_t>(128 * 128 * 4)};
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      // Whole division finds the frame a pixel lies in: at x = 72, y = 90 it is column 9 of row
      // 11, so 11 * 16 + 9 = 185.
      const Rgb colour = FrameColour((y / 8) * 16 + x / 8);
      std::uint8_t* pixel = sheet.Pixel(x, y);
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(colour[c]);
      pixel[3] = 255;
    }
  }
  return sheet;
}

class Mapview : public testing::Test {
 protected:
  void SetUp() override {
    // SavePng returns a value only on an error. A fatal failure in SetUp also keeps the test body
    // from running, so no test goes on without a sheet.
    ASSERT_FALSE(SavePng(Path("sheet.png"), ColourSheet()).has_value());
    // 6 x 5 cells: dirt all round, an exit, and the start at [1, 2].
    map_ = dir_.Write("room.dat", EncodeLevel(test::LevelFromText("layer 0 ground 0 autoon 0\n"
                                                                  "map\n"
                                                                  "######\n"
                                                                  "#....#\n"
                                                                  "#S...#\n"
                                                                  "#...E#\n"
                                                                  "######\n")));
  }

  test::ToolRun View(const std::vector<std::string>& args) {
    return test::RunTool("mapview", args);
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // GoogleTest's ASSERT macros need a function that returns void, so a failed load is recorded
  // with EXPECT and an empty image is returned. Callers must assert the width before they read a
  // pixel.
  Image Picture(const std::string& name) {
    auto loaded = LoadPng(Path(name));
    EXPECT_TRUE(std::holds_alternative<Image>(loaded));
    return std::holds_alternative<Image>(loaded) ? std::get<Image>(loaded) : Image{};
  }

  // Alpha is dropped so that the result can be compared with FrameColour directly.
  static Rgb At(const Image& image, int x, int y) {
    const std::uint8_t* pixel = image.Pixel(x, y);
    return {pixel[0], pixel[1], pixel[2]};
  }

  test::TempDir dir_;
  std::string map_;
};

TEST_F(Mapview, DrawsEveryCellAtItsScale) {
  const test::ToolRun run =
      View({map_, Path("room.png"), "--gfx", Path("sheet.png"), "--scale", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Image picture = Picture("room.png");
  ASSERT_EQ(picture.width, 6 * 8 * 3);
  ASSERT_EQ(picture.height, 5 * 8 * 3);

  // A cell is 8 pixels times the scale of 3. Adding 12 lands in its middle, away from anything
  // drawn along the edges.
  const int cell = 24;
  // Column 5 of row 0 is sampled at x = 5 * 24 + 12 = 132, y = 12.
  EXPECT_EQ(At(picture, 5 * cell + 12, 12), FrameColour(185));             // dirt in the corner
  EXPECT_EQ(At(picture, 3 * cell + 12, 1 * cell + 12), FrameColour(241));  // empty: open air
  EXPECT_EQ(At(picture, 4 * cell + 12, 3 * cell + 12), FrameColour(92));   // exit, first frame
  // This sample has no offset in x and so lies on the left edge of the start's cell, at x = 24, y
  // = 60. The colour cannot come from the sheet, where blue is 90 throughout.
  EXPECT_EQ(At(picture, 1 * cell, 2 * cell + 12), (Rgb{255, 220, 0}));     // spawn cell's frame
}

TEST_F(Mapview, TakesTheClockItIsGiven) {
  const test::ToolRun run =
      View({map_, Path("late.png"), "--gfx", Path("sheet.png"), "--scale", "1", "--clock", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Image picture = Picture("late.png");
  ASSERT_EQ(picture.width, 48);
  // At scale 1 the exit's middle is at x = 36, y = 28. With the clock at 5 it shows frame 93,
  // while the test above, which gives no clock, finds 92.
  EXPECT_EQ(At(picture, 4 * 8 + 4, 3 * 8 + 4), FrameColour(93));  // exit, second frame
}

TEST_F(Mapview, ReportsBadInput) {
  const test::ToolRun noSheet = View({map_, Path("x.png"), "--gfx", Path("none.png")});
  // A sheet or map that cannot be read gives status 1 and a message with its full path; the
  // command lines below give 2.
  EXPECT_EQ(noSheet.status, 1);
  EXPECT_NE(noSheet.err.find(Path("none.png")), std::string::npos) << noSheet.err;

  const test::ToolRun noMap = View({Path("none.dat"), Path("x.png"), "--gfx", Path("sheet.png")});
  EXPECT_EQ(noMap.status, 1);
  EXPECT_NE(noMap.err.find(Path("none.dat") + ": error: missing"), std::string::npos) << noMap.err;

  // The cases are no arguments at all, a scale of zero, a scale without its value and an unknown
  // option. Each must bring up the usage text.
  const std::vector<std::vector<std::string>> commandLines = {{},
                                                              {map_, "a.png", "--scale", "0"},
                                                              {map_, "a.png", "--scale"},
                                                              {map_, "a.png", "--zoom", "2"}};
  for (const std::vector<std::string>& args : commandLines) {
    const test::ToolRun run = View(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: mapview"), std::string::npos) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace scamper::levels
