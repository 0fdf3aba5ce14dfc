// A recorded run through most of the rules: spikes, death and respawn delay,
// jump, spin, dive, key turns, a slide under a low ceiling, a coin, a
// checkpoint and the exit. Any change to the rules shows up as the first pass
// whose trace differs. Set SCAMPER_UPDATE_GOLDEN=1 to record it anew after a
// deliberate change.

#include <gtest/gtest.h>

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
    "#.........c.....#######........#", "#....................k.......X.#",
    "####^###########################",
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

}  // namespace
}  // namespace scamper
