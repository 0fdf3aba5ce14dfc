/*
 * Runs the replay tool on small maps in a temporary folder and checks its exit status, its output
 * and its error text. A test writes its map files first and then calls Run with a key script,
 * since Run starts the tool at once. The output is compared by line, and the expected numbers
 * follow from kLevel, so a change to that map changes them too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_tool.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

using test::RunTool;
using test::TempDir;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Start at (4, 3): the player spawns at (36, 36). Floor top row at 48 from
// column 1 to 20; a coin at (8, 4) and the exit at (15, 4).
const std::vector<std::string> kLevel = {
    "######################", "#....................#", "#....................#",
    "#...S................#", "#.......o......E.....#", "#....................#",
    "######################",
};

class Replay : public ::testing::Test {
 protected:
  test::ToolRun Run(const std::string& script, std::vector<std::string> extra = {}) {
    const std::string scriptPath = dir.WriteText("script.txt", script);
    std::vector<std::string> args = {dir.path().string(), scriptPath};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTool("replay", args);
  }
  // GoogleTest builds a new fixture for each test, so the maps of one test do not reach the next.
  TempDir dir;
};

// On the third pass no key is held, yet vx stays 1. Falling adds 0.1 to vy before the move, so y
// goes 36, 36.1, 36.3. Nine digits are enough to tell two different floats apart.
TEST_F(Replay, TracesEveryPassExactly) {
  dir.Write("maps/one.dat", test::MapBytes(kLevel));
  const auto run = Run(". # the level loads and waits\nR\n.\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> expected = {
      "load one.dat",
      // A 22 x 7 map is smaller than the view: it sits against the far edges.
      "pass 1 clock 1 state 0 level 1/1 lives 10 coins 0 scroll -24 -80 respawn 0 ctl -1",
      "layer 0 on 1 backon 0",
      "layer 1 on 1 backon 0",
      "pass 2 clock 2 state 1 level 1/1 lives 10 coins 0 scroll -24 -80 respawn 0 ctl 0",
      "layer 0 on 1 backon 0",
      "layer 1 on 1 backon 0",
      "player 0 action 1 dir 1 x 37 y 36.0999985 vx 1 vy 0.100000001 touching 0000 time 0",
      "pass 3 clock 3 state 1 level 1/1 lives 10 coins 0 scroll -24 -80 respawn 0 ctl 0",
      "layer 0 on 1 backon 0",
      "layer 1 on 1 backon 0",
      "player 0 action 1 dir 1 x 38 y 36.2999992 vx 1 vy 0.200000003 touching 0000 time 0",
  };
  EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(Replay, PrintsEffectsInThePassThatMadeThemAndFollowsLevelsToTheEnd) {
  dir.Write("maps/level2.dat", test::MapBytes(kLevel));
  dir.Write("maps/level10.dat", test::MapBytes(kLevel));
  const auto run = Run("L\n.*200\nR\n.*200\nR\n.*200\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  std::vector<std::string> loads;
  int coinSparkles = 0;
  for (const std::string& line : lines) {
    if (line.rfind("load ", 0) == 0) loads.push_back(line);
    // The coin at cell (8, 4) lies at 8 * 8 = 64 and 4 * 8 = 32. The last number is copied from
    // the line itself, so its value is left open.
    if (line == "sprite 64 32 9 " + line.substr(line.rfind(' ') + 1)) ++coinSparkles;
  }
  // Files are ordered by number: as plain text, level10.dat would come before level2.dat.
  EXPECT_EQ(loads, (std::vector<std::string>{"load level2.dat", "load level10.dat"}));
  EXPECT_EQ(coinSparkles, 2);
  const std::string last = *std::find_if(
      lines.rbegin(), lines.rend(), [](const std::string& l) { return l.rfind("pass ", 0) == 0; });
  EXPECT_NE(last.find(" state 4 level 2/2 lives 10 coins 2 "), std::string::npos) << last;
}

TEST_F(Replay, EscapeEndsTheRunAtOnce) {
  dir.Write("maps/one.dat", test::MapBytes(kLevel));
  const auto run = Run(".*2\nE\n.*5\n");
  EXPECT_EQ(run.status, 0);
  const auto lines = Lines(run.out);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("pass ", 0) == 0; }),
            2);
}

TEST_F(Replay, BadScriptRunsNothing) {
  dir.Write("maps/one.dat", test::MapBytes(kLevel));
  const auto run = Run(".\nR\nQ\n");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("script.txt:3:"), std::string::npos) << run.err;
}

TEST_F(Replay, MapErrorsEndTheRunLikeTheGame) {
  test::Bytes cut = test::MapBytes(kLevel);
  cut.resize(cut.size() - 3);
  dir.Write("maps/bad.dat", cut);
  auto run = Run(".\n");
  EXPECT_EQ(run.status, 255);
  // The load line comes out before the map is read, so it is there although the map fails.
  EXPECT_EQ(run.out, "load bad.dat\n");
  EXPECT_EQ(run.err, (dir.path() / "maps/bad.dat").string() + ": Error reading from stream\n");

  // This map is complete but has no S, so it gets past reading and fails later, on the missing
  // start.
  test::Bytes noStart = test::MapBytes({"###", "#.#", "###"});
  dir.Write("maps/bad.dat", noStart);
  run = Run(".\n");
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.err.find("bad.dat: no start tile"), std::string::npos) << run.err;
}

TEST_F(Replay, NoLevelFilesIsReportedBeforeAnyPass) {
  std::filesystem::create_directories(dir.path() / "maps");
  const auto run = Run(".\n");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no level files"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace scamper
