// The runs folder: where it is, a run written into it as the game goes, the newest
// runs kept, and a folder that cannot be written costing one line and nothing more.

#include "platform/run_recorder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_map.hpp"

namespace scamper {
namespace {

// A file that cannot be opened reads as an empty string, so a missing run shows up as a failed
// comparison.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunsIn(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The comparison adds 1 or 0, so files with another extension are not counted.
    count += entry.path().extension() == ".keys";
  }
  return count;
}

constexpr std::time_t kWhen = 1748773230;  // 2025-06-01T10:20:30Z

TEST(RunsFolder, IsUnderTheStateHome) {
  // The first argument wins when it is an absolute path. Null, empty and relative values fall back
  // to the home folder, and with neither there is no folder at all.
  EXPECT_EQ(RunsFolder("/state", "/home/me"), "/state/scamper/runs");
  EXPECT_EQ(RunsFolder(nullptr, "/home/me"), "/home/me/.local/state/scamper/runs");
  EXPECT_EQ(RunsFolder("", "/home/me"), "/home/me/.local/state/scamper/runs");
  EXPECT_EQ(RunsFolder("relative", "/home/me"), "/home/me/.local/state/scamper/runs");
  EXPECT_EQ(RunsFolder(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(RunDate(kWhen), "2025-06-01T10:20:30Z");
}

TEST(RunRecorder, WritesEachPieceAsTheGameGoes) {
  test::TempDir dir;
  const auto folder = dir.path() / "runs";
  // The `runs` folder does not exist yet, so the recorder has to make it.
  RunRecorder run(folder, RunHeader{"0.1", RunDate(kWhen), "/g", {}}, kWhen);
  ASSERT_EQ(run.path(), folder / "run-20250601-102030-00.keys");
  Keys left;
  left.left = true;
  run.Pass(left);
  run.Pass({});
  // The pass with `left` is on disk, but the empty pass after it is not there yet. It appears as
  // `.` once End has run.
  EXPECT_EQ(Contents(run.path()),
            "# scamper run\n# version 0.1\n# date 2025-06-01T10:20:30Z\n# game /g\nL\n")
      << "the passes written are on disk before the game ends";
  run.End(true);
  EXPECT_TRUE(Contents(run.path()).ends_with("L\n.\nE\n"));

  // The same second gives the same name, so the number at the end moves from 00 to 01.
  RunRecorder again(folder, RunHeader{}, kWhen);
  EXPECT_EQ(again.path(), folder / "run-20250601-102030-01.keys") << "no run is written over";
}

TEST(RunRecorder, KeepsTheNewestRuns) {
  test::TempDir dir;
  // Adding 10 keeps both numbers at two digits, so the order of the names is the order of age: run
  // 0 is `000010-10` and run 60 would be `000011-10`.
  for (int i = 0; i < kKeptRuns + 5; ++i) {
    dir.WriteText("run-20240101-0000" + std::to_string(10 + i / 60) + "-" +
                      std::to_string(10 + i % 60) + ".keys",
                  "L\n");
  }
  dir.WriteText("notes.txt", "mine\n");
  RunRecorder run(dir.path(), RunHeader{}, kWhen);
  // The new run counts towards the limit. With kKeptRuns + 5 old files and one new, the six oldest
  // have to go, while `notes.txt` is neither counted nor removed.
  EXPECT_EQ(RunsIn(dir.path()), kKeptRuns);
  EXPECT_TRUE(std::filesystem::exists(run.path()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "run-20240101-000010-10.keys"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "notes.txt"));
}

TEST(RunRecorder, AFolderThatCannotBeWrittenCostsOneLine) {
  test::TempDir dir;
  const std::string file = dir.WriteText("file", "");
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* messages = open_memstream(&text, &size);
  {
    // A plain file stands where a folder is needed, so making `runs` under it must fail. The inner
    // block destroys the recorder before its message stream is closed.
    RunRecorder run(std::filesystem::path(file) / "runs", RunHeader{}, kWhen, messages);
    EXPECT_TRUE(run.path().empty());
    // Pass and End are still called, as a game would call them, and the exact comparison below
    // shows that they add no second message.
    run.Pass({});
    run.End(true);
  }
  std::fclose(messages);
  const std::string said(text, size);
  std::free(text);
  EXPECT_EQ(said,
            "scamper: this run is not kept: cannot write in " + file + "/runs: Not a directory\n");
}

}  // namespace
}  // namespace scamper
