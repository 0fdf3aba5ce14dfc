// The gfxc program as the build runs it: messages on stderr, exit status, the file written.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "image.hpp"
#include "png_file.hpp"

namespace {

namespace fs = std::filesystem;

struct GfxcRun {
  int status = -1;
  std::string errors;
};

class GfxcTool : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("gfxc_tool_test_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    std::ofstream(path) << text;
    return path;
  }

  // Runs gfxc with `arguments` from the test's folder, so that messages name bare files.
  GfxcRun Gfxc(const std::string& arguments) {
    const std::string command =
        "cd '" + folder_.string() + "' && '" GFXC_PATH "' " + arguments + " 2> errors.txt";
    GfxcRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errors(folder_ / "errors.txt");
    std::ostringstream text;
    text << errors.rdbuf();
    run.errors = text.str();
    return run;
  }

  fs::path folder_;
};

constexpr const char* kPalette = "colour k #102030  # ink\n";

TEST_F(GfxcTool, ReportsSourceProblemsAsFileLineColumnAndWritesNothing) {
  Write("palette.txt", kPalette);
  Write("coin.txt", "\nframe 128  # coin\nkkkkkkkk\nkk?kkkkk\n");
  const GfxcRun run = Gfxc("-o out.png palette.txt coin.txt");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("coin.txt:4:3: error: unknown palette character '?'\n"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));
}

TEST_F(GfxcTool, ListsThePicturesTheGameDrawsThatAreLeftBlank) {
  std::string rows;
  for (int i = 0; i < 7; ++i) rows += "........\n";
  Write("sheet.txt", std::string(kPalette) + "frame 128  # coin\nkkkkkkkk\n" + rows);

  const GfxcRun strict = Gfxc("-o out.png sheet.txt");
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.errors.find("gfxc: frame 129 (coin) is not drawn\n"), std::string::npos)
      << strict.errors;
  EXPECT_NE(strict.errors.find("gfxc: cell 21 (dead left) is not drawn\n"), std::string::npos);
  EXPECT_EQ(strict.errors.find("frame 128 "), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));

  // A draft still gets written, to look at work in progress.
  const GfxcRun draft = Gfxc("--draft -o out.png sheet.txt");
  EXPECT_EQ(draft.status, 0) << draft.errors;
  gfxc::Image sheet(0, 0);
  bool hadAlpha = false;
  ASSERT_EQ(gfxc::ReadPng((folder_ / "out.png").string(), sheet, hadAlpha), std::nullopt);
  EXPECT_EQ(sheet.width(), 128);
  EXPECT_EQ(sheet.At(0, 64), (gfxc::Rgba{0x10, 0x20, 0x30, 0xff}));  // frame 128, top row
  EXPECT_EQ(sheet.At(0, 65).a, 0);
}

TEST_F(GfxcTool, RejectsBadCommandLinesAndUnreadableFiles) {
  const GfxcRun usage = Gfxc("sheet.txt");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.errors.find("usage: gfxc"), std::string::npos);

  const GfxcRun missing = Gfxc("-o out.png nowhere.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors, "nowhere.txt: missing\n");
}

}  // namespace
