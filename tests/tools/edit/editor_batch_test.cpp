// scamper-edit's batch mode and recovery, through the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/run_tool.hpp"

namespace scamper::editor {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

// Runs the edit tool on level files copied into a folder of the test's own, and judges it by its
// exit status, its messages and the bytes left on disk. The fixture makes and removes that folder,
// Level puts a shipped level into it and Script the commands to run. Steps within a test must keep
// their order, because they share the level, the script file and the recovery file.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class EditBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("scamper-edit-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind under the same name would make copy_file throw, since it refuses a
    // target that exists.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of the first shipped level, and its path.
  fs::path Level() {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
      if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
        levels.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice of the first level repeatable.
    std::sort(levels.begin(), levels.end());
    const fs::path level = dir_ / "level.txt";
    fs::copy_file(levels.front(), level);
    return level;
  }

  fs::path Script(const std::string& text) {
    // The name is fixed, so a later call replaces the commands of an earlier script, also for
    // paths already returned.
    const fs::path script = dir_ / "edits";
    WriteFile(script, text);
    return script;
  }

  fs::path dir_;
};

TEST_F(EditBatchTest, OpenAndSaveKeepsEveryShippedLevelsBytes) {
  const fs::path again = dir_ / "again.txt";
  // The first save writes the level as it was read. The two undos take back the fill and then the
  // paint, so the second save, to another file, must give the same bytes.
  const fs::path script =
      Script("save\npaint 1 1 coin\nfill 2 2 dirt\nundo\nundo\nsave " + again.string() + "\n");
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR)) {
    if (entry.path().extension() != ".txt" || entry.path().filename() == "CMakeLists.txt") continue;
    SCOPED_TRACE(entry.path().string());
    const fs::path level = dir_ / entry.path().filename();
    fs::copy_file(entry.path(), level);
    const auto run = RunTool("edit", {level.string(), "--batch", script.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(level), ReadFile(entry.path()));
    EXPECT_EQ(ReadFile(again), ReadFile(entry.path()));
    // The next round must not be judged by this round's file.
    fs::remove(again);
  }
}

TEST_F(EditBatchTest, BadCommandsSayWhereAndSaveNothing) {
  const fs::path level = Level();
  const std::string text = ReadFile(level);
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"paint 1 1 nothing", "'nothing' is not a tile word"},
      {"paint 1", "missing Y"},
      {"paint 100000 1 coin", "outside the map"},
      {"move-to-layer 0 0 1 1 7", "layer 7 is not declared"},
      {"redo", "nothing to redo"},
      {"jump 1 2", "unknown command 'jump'"},
      {"resize -1000 0 0 0", "no cells left"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.line);
    const fs::path script = Script("paint 2 2 coin\nsave\n# a comment\n\n" + bad.line + "\n");
    const auto run =
        RunTool("edit", {level.string(), "--batch", script.string(), "--discard-recovery"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(script.string() + ":5: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(level), text);
  }
}

TEST_F(EditBatchTest, HelpPrintsUsage) {
  const auto run = RunTool("edit", {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("usage: edit "), std::string::npos);
}

// An editor killed with unsaved edits: the next start offers them back.
TEST_F(EditBatchTest, EditsOfAKilledEditorAreOfferedBack) {
  const fs::path level = Level();
  const std::string text = ReadFile(level);
  const fs::path recovery = dir_ / ".level.txt.recover";
  // The sleep holds the editor between the paint and the save, so the kill finds the edit unsaved.
  // The loop below waits at most 200 times 50 ms, ten seconds, for the recovery file.
  const fs::path script = Script("paint 1 1 coin\nsleep 60\nsave\n");
  test::StartedTool editor(
      "edit", {level.string(), "--batch", script.string(), "--recovery-interval", "0"});
  for (int i = 0; i < 200 && !fs::exists(recovery); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  editor.Kill();
  ASSERT_TRUE(fs::exists(recovery));
  EXPECT_EQ(ReadFile(level), text);

  const fs::path save = Script("save\n");
  const auto refused = RunTool("edit", {level.string(), "--batch", save.string()});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("--recover"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadFile(level), text);

  // The script holds only a save, so a change in the level can come only from the recovered paint.
  const auto recovered = RunTool("edit", {level.string(), "--batch", save.string(), "--recover"});
  EXPECT_EQ(recovered.status, 0) << recovered.err;
  EXPECT_NE(ReadFile(level), text);
  EXPECT_FALSE(fs::exists(recovery));
  // The same paint made now gives the same text.
  const fs::path again = dir_ / "again.txt";
  WriteFile(again, text);
  const auto painted =
      RunTool("edit", {again.string(), "--batch", Script("paint 1 1 coin\nsave\n").string()});
  EXPECT_EQ(painted.status, 0) << painted.err;
  EXPECT_EQ(ReadFile(level), ReadFile(again));
}

}  // namespace
}  // namespace scamper::editor
