// A player held inside solid terrain (a block that came back on around it)
// climbs out by the landing push-up, 4 px per jump. Found by the soak: at the
// top of a map the climb goes on through the map's edge, which counts as solid
// too, and the player leaves the map upward without end.
//
// Disabled until the push-up stops at the map's top edge (src/player); the
// soak (label `soak`) fails on the same fault.

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "player_fixture.hpp"

namespace scamper {
namespace {

TEST(TrappedPlayer, DISABLED_JumpingInsideTheTopWallNeverLeavesTheMap) {
  test::PlayerWorld world({"##########", "#........#", "#..S.....#", "#........#", "##########"});
  world.Step(test::kRightKey);
  ASSERT_TRUE(world.StepUntil([&] { return world.body().action == Action::walking; }));
  world.body().y = 6.0f;  // feet inside the top wall
  for (int step = 0; step < 200; ++step) world.Step(step % 3 == 0 ? test::kUpKey : test::kNoneKey);
  EXPECT_GE(world.body().y, 0.0f) << "the player has climbed above the map";
}

}  // namespace
}  // namespace scamper
