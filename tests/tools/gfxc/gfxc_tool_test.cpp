// The gfxc program as the build runs it: messages on stderr, exit status, the file written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image.hpp"
#include "png_file.hpp"
#include "support/run_tool.hpp"

namespace {

namespace fs = std::filesystem;
using scamper::test::RunTool;
using scamper::test::ToolRun;

class GfxcTool : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together make the folder unique, so two tests, or two
    // runs at the same time, do not write into each other's files.
    folder_ =
        fs::temp_directory_path() / ("gfxc_tool_test_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before gfxc opens it.
    std::ofstream(path) << text;
    return path;
  }

  // Runs gfxc with `args` from the test's folder, so that messages name bare files.
  ToolRun Gfxc(const std::vector<std::string>& args) {
    return RunTool("gfxc", args, {.workingDir = folder_});
  }

  fs::path folder_;
};

constexpr const char* kPalette = "colour k #102030  # ink\n";

TEST_F(GfxcTool, ReportsSourceProblemsAsFileLineColumnAndWritesNothing) {
  Write("palette.txt", kPalette);
  Write("coin.txt", "\nframe 128  # coin\nkkkkkkkk\nkk?kkkkk\n");
  const ToolRun run = Gfxc({"-o", "out.png", "palette.txt", "coin.txt"});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("coin.txt:4:3: error: unknown palette character '?'\n"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));
}

TEST_F(GfxcTool, ListsThePicturesTheGameDrawsThatAreLeftBlank) {
  std::string rows;
  // Seven blank rows follow the one drawn row to fill up the 8 rows of the frame.
  for (int i = 0; i < 7; ++i) rows += "........\n";
  Write("sheet.txt", std::string(kPalette) + "frame 128  # coin\nkkkkkkkk\n" + rows);

  const ToolRun strict = Gfxc({"-o", "out.png", "sheet.txt"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("gfxc: frame 129 (coin) is not drawn\n"), std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("gfxc: cell 21 (dead left) is not drawn\n"), std::string::npos);
  // One drawn row out of eight is enough for frame 128 to count as drawn. The closing space keeps
  // the search to that number exactly.
  EXPECT_EQ(strict.err.find("frame 128 "), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));

  // A draft still gets written, to look at work in progress.
  const ToolRun draft = Gfxc({"--draft", "-o", "out.png", "sheet.txt"});
  EXPECT_EQ(draft.status, 0) << draft.err;
  gfxc::Image sheet(0, 0);
  bool hadAlpha = false;
  ASSERT_EQ(gfxc::ReadPng((folder_ / "out.png").string(), sheet, hadAlpha), std::nullopt);
  EXPECT_EQ(sheet.width(), 128);
  // The sheet is 128 pixels wide, so 16 frames of 8 pixels fit in a row. Frame 128 therefore
  // starts row 128 / 16 = 8, at y = 8 * 8 = 64.
  EXPECT_EQ(sheet.At(0, 64), (gfxc::Rgba{0x10, 0x20, 0x30, 0xff}));  // frame 128, top row
  // The second row of the frame is all '.', which comes out as a fully transparent pixel.
  EXPECT_EQ(sheet.At(0, 65).a, 0);
}

TEST_F(GfxcTool, RejectsBadCommandLinesAndUnreadableFiles) {
  const ToolRun usage = Gfxc({"sheet.txt"});
  // A command line that cannot be understood ends with 2, while a problem with a file ends with 1.
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: gfxc"), std::string::npos);

  const ToolRun missing = Gfxc({"-o", "out.png", "nowhere.txt"});
  EXPECT_EQ(missing.status, 1);
  // The whole message is compared, which works because the tool runs inside the folder and names
  // the file without a path.
  EXPECT_EQ(missing.err, "nowhere.txt: missing\n");
}

}  // namespace
