#include <gtest/gtest.h>

#include "player_fixture.hpp"

namespace scamper {
namespace {

using test::kDownKey;
using test::kLeftKey;
using test::kNoneKey;
using test::kRightKey;
using test::kUpKey;
using test::PlayerWorld;

// Floor top row at y 48; start at (3, 3): the player spawns at (28, 36).
// Row 4 holds a low ceiling over columns 8..14: a tunnel one cell high.
const std::vector<std::string> kTunnel = {
    "########################", "#......................#", "#......................#",
    "#..S...................#", "#.......#######........#", "#......................#",
    "########################",
};

const std::vector<std::string> kOpenRoom = {
    "######################", "#....................#", "#....................#",
    "#..S.................#", "#....................#", "#....................#",
    "######################",
};

TEST(Movement, SpawnedPlayerFallsLandsAndSettlesOnTheFloor) {
  PlayerWorld w(kTunnel);
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::walking; }));
  const TPlayer& p = w.body();
  EXPECT_EQ(p.touching[kFloor], 1);
  const auto landing = w.SpritesSince(0, 5);  // landing effect, facing right
  ASSERT_EQ(landing.size(), 1u);
  EXPECT_EQ(landing[0].time, w.game().clock - 1);

  w.Step(kNoneKey, 5);
  EXPECT_GE(p.y, 48.0f - 0.2f);
  EXPECT_LT(p.y, 48.0f);
  EXPECT_EQ(p.touching[kFloor], 1);
  EXPECT_EQ(p.vy, 0.1f);
  EXPECT_EQ(p.time, w.game().clock - 1);  // a walker's time follows the clock
}

TEST(Movement, WalkerTurnsAtAWallWithAPuff) {
  PlayerWorld w(kTunnel);
  w.Step(kLeftKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 1; }));
  const TPlayer& p = w.body();
  EXPECT_EQ(p.action, Action::walking);
  EXPECT_EQ(p.vx, 1.0f);
  EXPECT_EQ(p.touching[kLeft], 1);
  const auto puffs = w.SpritesSince(0, 7);  // turn effect for the new direction
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0].x, static_cast<int>(p.x - 3.0f - 1.0f));
}

TEST(Movement, AirbornePlayerStopsAtAWallAndFallsStraightDown) {
  // A wall right beside the start: the player spawns airborne and meets it mid-air.
  PlayerWorld w({
      "#######",
      "#..#..#",
      "#S.#..#",
      "#..#..#",
      "#.....#",
      "#.....#",
      "#######",
  });
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().touching[kRight] == 1; }));
  const TPlayer& p = w.body();
  EXPECT_EQ(p.action, Action::airborne);
  EXPECT_EQ(p.vx, 0.0f);
  EXPECT_EQ(p.dir, 1);
  const float x = p.x;
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::walking; }));
  EXPECT_EQ(p.x, x);
}

TEST(Movement, WalkerThatLeavesAnEdgeFallsALittleBeforeItIsAirborne) {
  PlayerWorld w({
      "##########",
      "#........#",
      "#S.......#",
      "#........#",
      "###......#",
      "#........#",
      "##########",
  });
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::walking; }));
  // The ledge ends at x 24: the right probe leaves it at x 20, the left one at x 28.
  ASSERT_TRUE(w.StepUntil([&] { return w.body().x >= 28.0f; }));
  // It counts as on the ground until it has dropped more than a pixel below the
  // row it started the step in, and may still jump until then.
  EXPECT_EQ(w.body().action, Action::walking);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::airborne; }, 5));
  EXPECT_GT(w.body().y, 33.0f);
}

TEST(Movement, SlideRunsUnderALowCeilingUntilThereIsHeadroom) {
  PlayerWorld w(kTunnel);
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().x >= 50.0f; }));
  ASSERT_EQ(w.body().action, Action::walking);
  const std::size_t before = w.EffectsMade();
  w.Step(kDownKey);
  const int start = w.body().time;
  ASSERT_EQ(start, w.game().clock - 1);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action != Action::sliding; }));
  const TPlayer& p = w.body();
  EXPECT_EQ(p.action, Action::walking);
  EXPECT_GE(p.x, 124.0f);  // both headroom points past the tunnel's last column
  EXPECT_LT(p.x, 125.0f);
  EXPECT_GT(w.game().clock - 1 - start, 30);
  // Dust every 7 steps from the first step of the slide.
  const auto dust = w.SpritesSince(before, 3);
  ASSERT_GE(dust.size(), 10u);
  for (std::size_t i = 0; i < dust.size(); ++i) {
    EXPECT_EQ(dust[i].time - start, static_cast<int>(7 * i));
  }
}

TEST(Movement, SlideInTheOpenEndsAfterThirtySteps) {
  PlayerWorld w(kOpenRoom);
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::walking; }));
  w.Step(kDownKey);
  const int start = w.body().time;
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action != Action::sliding; }));
  EXPECT_EQ(w.body().action, Action::walking);
  EXPECT_EQ(w.game().clock - 1 - start, 30);
}

TEST(Movement, WalkerCannotEnterAOneCellPassage) {
  PlayerWorld w(kTunnel);
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 0; }));
  EXPECT_LT(w.body().x, 64.0f - 4.0f);  // turned at the tunnel's mouth
}

TEST(Movement, SlideIntoAWallBouncesOutAsASpinThenLands) {
  PlayerWorld w(kOpenRoom);
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().x >= 150.0f; }));
  w.Step(kDownKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 0; }));
  const TPlayer& p = w.body();
  // Turned by the wall while its floor sub-step was blocked: spinning, then landed.
  EXPECT_EQ(p.action, Action::walking);
  EXPECT_EQ(p.vy, -2.0f);
  EXPECT_EQ(w.SpritesSince(0, 6).size(), 1u);
  // Still counted on the ground until it has risen more than a pixel.
  EXPECT_TRUE(w.StepUntil([&] { return w.body().action == Action::airborne; }, 3));
}

TEST(Movement, PlayerThatDoesNotMoveSkipsItsWholeStep) {
  PlayerWorld w(kTunnel);
  w.Step(kRightKey);
  TPlayer& p = w.body();
  p.vx = 0;
  p.vy = -0.1f;
  p.touching = {1, 0, 1, 0};
  const float y = p.y;
  w.Step();
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.vy, 0.0f);
  EXPECT_EQ(p.touching, (std::array<int, 4>{1, 0, 1, 0}));
}

TEST(Movement, TheEdgeOfAnOpenMapActsAsAWall) {
  PlayerWorld w({
      "S.......",
      "........",
      "########",
  });
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 0; }));
  EXPECT_LE(w.body().x, 64.0f - 4.0f);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 1; }));
  EXPECT_GE(w.body().x, -4.0f);  // pixels -7..-1 still lie in column 0
}

}  // namespace
}  // namespace scamper
