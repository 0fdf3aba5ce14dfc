// Play-testing from the editor: the game plays the document's level as the game does,
// from its start or from a picked cell, and a run's keys become the level's solution.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "app/key_script.hpp"
#include "editor/play_test.hpp"
#include "editor/run_windows.hpp"
#include "editor/solver_run.hpp"
#include "level/level_text_reader.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {
namespace {

namespace fs = std::filesystem;

const fs::path kLevel = fs::path(LEVEL_SOURCES_DIR) / "01-first-steps.txt";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

levels::LevelDocument Document() {
  return std::get<levels::LevelDocument>(levels::ReadLevelText(ReadFile(kLevel), "level.txt"));
}

KeyTimeline TimelineOfText(const std::string& text) {
  auto script = ParseKeyScript(text);
  EXPECT_TRUE(std::holds_alternative<KeyScript>(script));
  return TimelineOf(std::get<KeyScript>(script));
}

// Plays the passes `from`..`to` of `timeline`, as a window would.
void Play(PlayTest& run, const KeyTimeline& timeline, long long from, long long to) {
  for (long long pass = from; pass <= to; ++pass) {
    Keys keys;
    for (const KeyPress& press : timeline.presses)
      if (press.pass == pass) keys = press.keys;
    run.Pass(keys);
  }
}

TEST(EditorPlayTest, TheSolutionPlayedInTheEditorClearsTheLevelAndIsSavedAsItsSolution) {
  const KeyTimeline solution =
      TimelineOfText(ReadFile(kLevel.parent_path() / "solutions" / "01-first-steps.keys"));
  auto started = PlayTest::Start(Document());
  ASSERT_TRUE(std::holds_alternative<PlayTest>(started)) << std::get<std::string>(started);
  PlayTest& run = std::get<PlayTest>(started);
  Play(run, solution, 1, solution.passes - 1);
  EXPECT_FALSE(run.Cleared()) << "cleared before the solution's last pass";
  Play(run, solution, solution.passes, solution.passes);
  ASSERT_TRUE(run.Cleared());
  EXPECT_FALSE(run.LifeLost());
  EXPECT_EQ(run.Passes(), solution.passes);
  ASSERT_EQ(run.Presses().size(), solution.presses.size());

  const fs::path dir = fs::temp_directory_path() / ("scamper-play-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path level = dir / "mine.txt";
  ASSERT_FALSE(SaveSolution(run, level.string()));
  const KeyTimeline saved = TimelineOfText(ReadFile(dir / "solutions" / "mine.keys"));
  EXPECT_EQ(saved.passes, solution.passes);
  ASSERT_EQ(saved.presses.size(), solution.presses.size());
  for (std::size_t i = 0; i < saved.presses.size(); ++i) {
    EXPECT_EQ(saved.presses[i].pass, solution.presses[i].pass);
    EXPECT_EQ(KeyLetters(saved.presses[i].keys), KeyLetters(solution.presses[i].keys));
  }
  fs::remove_all(dir);
}

// The solver's solution, played pass by pass as a test run, clears the level; each of its
// keys then has a timing window, which a run that has not reached the exit has not.
TEST(EditorPlayTest, TheSolversSolutionPlayedAsATestRunHasAWindowPerKey) {
  const std::atomic<bool> go = false;
  const SolverRun solved = SolveDocument(Document(), go);
  ASSERT_FALSE(solved.passes.empty()) << solved.problem;
  auto started = PlayTest::Start(Document());
  ASSERT_TRUE(std::holds_alternative<PlayTest>(started));
  PlayTest& run = std::get<PlayTest>(started);
  run.Pass(solved.passes.front());
  const RunWindows early = WindowsOf(run);
  EXPECT_TRUE(early.windows.empty());
  EXPECT_EQ(early.unmeasured, "the exit was not reached with every life kept");
  for (std::size_t pass = 1; pass < solved.passes.size(); ++pass) run.Pass(solved.passes[pass]);
  ASSERT_TRUE(run.Cleared());
  EXPECT_FALSE(WhyNoSolution(run));
  const RunWindows windows = WindowsOf(run);
  EXPECT_FALSE(windows.unmeasured) << *windows.unmeasured;
  ASSERT_EQ(windows.windows.size(), run.Presses().size());
  for (const long long window : windows.windows) EXPECT_GE(window, 1);
}

TEST(EditorPlayTest, APickedCellIsTheStartOfThatRunOnly) {
  const levels::LevelDocument document = Document();
  const levels::Level level = levels::LevelOf(document);
  std::optional<levels::CellPosition> exit;
  for (int y = 0; y < level.height && !exit; ++y)
    for (int x = 0; x < level.width; ++x)
      if (level.At(x, y).HasObject() && level.At(x, y).object.tile == Tiles::exit) exit = {x, y};
  ASSERT_TRUE(exit);
  const KeyTimeline keys{{{1, Keys{.right = true}, 0}}, 100, false};

  // A start stands a row above the exit's (as the level's own start does over its floor).
  auto nearExit = std::get<PlayTest>(PlayTest::Start(document, {{exit->x - 2, exit->y - 1}}));
  Play(nearExit, keys, 1, keys.passes);
  EXPECT_TRUE(nearExit.Cleared());
  EXPECT_TRUE(SaveSolution(nearExit, "/nonexistent/level.txt"));  // not from the start

  auto fromStart = std::get<PlayTest>(PlayTest::Start(document));
  Play(fromStart, keys, 1, keys.passes);
  EXPECT_FALSE(fromStart.Cleared());
  EXPECT_TRUE(SaveSolution(fromStart, "/nonexistent/level.txt"));  // not cleared

  EXPECT_TRUE(std::holds_alternative<std::string>(PlayTest::Start(document, {{-1, 0}})));
}

}  // namespace
}  // namespace scamper::editor
