// A recorded run through most of the rules: spikes, death and respawn delay,
// jump, spin, dive, key turns, a slide under a low ceiling, a coin, a
// checkpoint and the exit. Any change to the rules shows up as the first pass
// whose trace differs. Set SCAMPER_UPDATE_GOLDEN=1 to record it anew after a
// deliberate change.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/run_tool.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

const std::vector<std::string> kMechanics = {
    "################################", "#..............................#",
    "#..............................#", "#..S...........................#",
    "#.........o.....#######........#", "#....................C.......E.#",
    "####^###########################",
};

// A room with every switch and hazard on every side, a switch block and a floor
// switch on a layer that comes back by itself (layer 2, autoon 255), layer 1 coming
// back after 20 steps (autoon 1), an extra life, coins, a checkpoint and spikes by
// the start.
const std::vector<std::string> kRules = {
    "########################################", "#......................................#",
    "#......................................#", "#>........####........###.............<#",
    "#>........nnnn...k....vvv....C........<#", "#................+.......o.o..........r#",
    "#l......S.............................r#", "#l..............b.....................r#",
    "#####^^#xxx####KK####qqq####^^#11#xxx###", "########################################",
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where the two texts differ, with the pass it belongs to.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string lineA, lineB, pass = "(before the first pass)";
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return {};
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(number) + ", in " + pass +
             "\n  expected: " + (moreA ? lineA : "(end)") +
             "\n  actual:   " + (moreB ? lineB : "(end)");
    }
    if (lineA.rfind("pass ", 0) == 0) pass = lineA.substr(0, lineA.find(" clock"));
  }
}

TEST(ReplayGolden, MechanicsRunMatchesItsRecording) {
  test::TempDir dir;
  dir.Write("maps/mechanics.dat", test::MapBytes(kMechanics));
  const std::string golden = std::string(GOLDEN_DIR) + "/mechanics";
  const auto run = test::RunTool("replay", {dir.path().string(), golden + ".keys"});
  ASSERT_EQ(run.status, 0) << run.err;
  if (std::getenv("SCAMPER_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden + ".trace", std::ios::binary) << run.out;
  }
  const std::string difference = FirstDifference(ReadFile(golden + ".trace"), run.out);
  EXPECT_TRUE(difference.empty()) << "the run differs from its recording at " << difference;
}

// The long recording is kept compressed.
std::string ReadGzip(const std::string& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, got);
  gzclose(file);
  return text;
}

void WriteGzip(const std::string& path, const std::string& text) {
  gzFile file = gzopen(path.c_str(), "wb9");
  ASSERT_NE(file, nullptr) << path;
  ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
            static_cast<int>(text.size()));
  ASSERT_EQ(gzclose(file), Z_OK);
}

// Ten deaths and a game over, a new game, then long random-looking play over the
// room: deaths on spikes of all four sides, every switch side, the switch block,
// both timed layers going off and coming back, and an extra life.
TEST(ReplayGolden, RulesRunMatchesItsRecording) {
  test::TempDir dir;
  dir.Write("maps/rules.dat", test::MapBytes(kRules, 1));
  const std::string golden = std::string(GOLDEN_DIR) + "/rules";
  const auto run = test::RunTool("replay", {dir.path().string(), golden + ".keys"});
  ASSERT_EQ(run.status, 0) << run.err;
  if (std::getenv("SCAMPER_UPDATE_GOLDEN") != nullptr) WriteGzip(golden + ".trace.gz", run.out);

  // The recording goes where it is meant to go.
  for (const char* fact : {" state 3 ", " state 6 ", "layer 1 on 0", "layer 2 on 0"})
    EXPECT_NE(run.out.find(fact), std::string::npos) << fact;
  std::istringstream lines(run.out);
  bool lifeSparkle = false;
  for (std::string line; std::getline(lines, line);) {
    int x = 0, y = 0, tile = 0;
    if (std::sscanf(line.c_str(), "sprite %d %d %d", &x, &y, &tile) == 3 && tile == 11)
      lifeSparkle = true;
  }
  EXPECT_TRUE(lifeSparkle) << "no extra life was collected";
  const std::string difference = FirstDifference(ReadGzip(golden + ".trace.gz"), run.out);
  EXPECT_TRUE(difference.empty()) << "the run differs from its recording at " << difference;
}

}  // namespace
}  // namespace scamper
