// The keywindow program end to end: each key's window on a level and its solution.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_tool.hpp"
#include "support/spike_room.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

using test::kSpikeRoom;
using test::kSpikeRoomSolution;

TEST(KeyWindow, ProgramPrintsEveryKeyAndTheTightestWindow) {
  test::TempDir dir;
  const std::string map = dir.Write("spikes.dat", test::MapBytes(kSpikeRoom));
  const std::string keys = dir.WriteText("spikes.keys", kSpikeRoomSolution);
  const test::ToolRun run = test::RunTool("keywindow", {map, keys, "--max", "20"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The counts here and below belong to the solution of kSpikeRoom; a change to the room or to its
  // solution changes them together.
  EXPECT_NE(run.out.find("exit reached in pass 226"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("tightest window: "), std::string::npos) << run.out;
  // The same pass 47 starts the longest stretch below: from 47 to 143 is 96 passes. The rate
  // follows from about 50 passes a second, as 3 * 50 / 226 is 0.66.
  EXPECT_NE(run.out.find("     3     47 U"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 keys in 226 passes, 0.66 a second; longest stretch without a key: "
                         "96 passes (pass 47 to 143)"),
            std::string::npos)
      << run.out;

  // This text is well formed, so the refusal comes from playing it: the run loses a life and ends
  // with status 1.
  const std::string failing = dir.WriteText("fails.keys", "R\n.*200\n");
  const test::ToolRun lost = test::RunTool("keywindow", {map, failing});
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.err.find("fails.keys: the keys as written lose a life"), std::string::npos)
      << lost.err;
  // Status 2 is kept for the command line itself: first the keys file is left out, then the limit
  // is zero.
  EXPECT_EQ(test::RunTool("keywindow", {map}).status, 2);
  EXPECT_EQ(test::RunTool("keywindow", {map, keys, "--max", "0"}).status, 2);
}

TEST(KeyWindow, ProgramPlaysTheSolutionWithKeysOffAtRandom) {
  test::TempDir dir;
  const std::string map = dir.Write("spikes.dat", test::MapBytes(kSpikeRoom));
  const std::string keys = dir.WriteText("spikes.keys", kSpikeRoomSolution);
  const test::ToolRun run =
      test::RunTool("keywindow", {map, keys, "--spread", "2", "--plays", "40"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The shifts are random, yet the count is exact: the test relies on the room being cleared for
  // whichever shifts of up to 2 passes are drawn.
  EXPECT_NE(run.out.find("every key up to 2 passes off: 40 of 40 plays clear the level (100%)"),
            std::string::npos)
      << run.out;

  // The first entry spells out its type so that the compiler can deduce the list's element type;
  // bare braces alone would not allow that.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--spread", "0"},
                                              {"--spread", "x"},
                                              {"--plays", "0"},
                                              {"--spread"}}) {
    // The map and keys are valid in each round, so only the appended option can be the reason for
    // the refusal. The last case ends the line where a value should follow.
    std::vector<std::string> args{map, keys};
    args.insert(args.end(), bad.begin(), bad.end());
    const test::ToolRun refused = test::RunTool("keywindow", args);
    EXPECT_EQ(refused.status, 2) << bad[0];
    // The message has to name the option at fault, not merely show the usage.
    EXPECT_NE(refused.err.find(bad[0]), std::string::npos) << refused.err;
  }
}

}  // namespace
}  // namespace scamper
