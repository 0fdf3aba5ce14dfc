// A player held inside solid terrain (a block that came back on around it)
// climbs out by the landing push-up, 4 px per jump. Found by the soak: at the
// top of a map the climb went on through the map's edge, which counts as solid
// too, and the player left the map upward without end. The push-up now stops at
// the map's top edge.

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "player_fixture.hpp"

namespace scamper {
namespace {

TEST(TrappedPlayer, JumpingInsideTheTopWallNeverLeavesTheMap) {
  test::PlayerWorld world({"##########", "#........#", "#..S.....#", "#........#", "##########"});
  world.Step(test::kRightKey);
  ASSERT_TRUE(world.StepUntil([&] { return world.body().action == Action::walking; }));
  world.body().y = 6.0f;  // feet inside the top wall
  for (int step = 0; step < 200; ++step) world.Step(step % 3 == 0 ? test::kUpKey : test::kNoneKey);
  EXPECT_GE(world.body().y, 0.0f) << "the player has climbed above the map";
}

}  // namespace
}  // namespace scamper
