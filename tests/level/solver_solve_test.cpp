// `mapc solve` on a shipped level: the key script it writes is accepted by `mapc compile
// --solution` and `keywindow` as a hand-written one is, and `replay` plays it, the level
// alone, to the game won without a life lost.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

TEST(MapcSolve, WritesASolutionThatReplayPlaysToTheExit) {
  const std::string level = std::string(LEVEL_SOURCES_DIR) + "/02-coins-and-spin.txt";
  test::TempDir dir;
  const std::string keys = (dir.path() / "solution.keys").string();
  const test::ToolRun solve = test::RunTool("mapc", {"solve", level, "-o", keys});
  ASSERT_EQ(solve.status, 0) << solve.err;

  fs::create_directories(dir.path() / "maps");
  const std::string map = (dir.path() / "maps" / "level.dat").string();
  const test::ToolRun compile = test::RunTool("mapc", {"compile", level, map, "--solution", keys});
  ASSERT_EQ(compile.status, 0) << compile.err;
  EXPECT_NE(compile.out.find("tightest window"), std::string::npos) << compile.out;
  const test::ToolRun windows = test::RunTool("keywindow", {map, keys});
  EXPECT_EQ(windows.status, 0) << windows.err;

  const test::ToolRun replay = test::RunTool("replay", {dir.path().string(), keys});
  ASSERT_EQ(replay.status, 0) << replay.err;
  int state = -1, lives = -1;
  std::istringstream lines(replay.out);
  for (std::string line; std::getline(lines, line);)
    std::sscanf(line.c_str(), "pass %*d clock %*d state %d level %*d/%*d lives %d", &state, &lives);
  EXPECT_EQ(state, static_cast<int>(GameState::won));
  EXPECT_EQ(lives, kLivesAtNewGame);
}

}  // namespace
}  // namespace scamper
