#include "control/engine_update.hpp"

#include <gtest/gtest.h>

#include "app/main_pass.hpp"
#include "player/player.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

constexpr Keys kNoneKey{};
constexpr Keys kUpKey{.up = true};
constexpr Keys kDownKey{.down = true};
constexpr Keys kLeftKey{.left = true};
constexpr Keys kRightKey{.right = true};

// A flat room; the start tile at (5, 3), so the player spawns at (44, 36)
// and lands on the floor whose top row is 48.
const std::vector<std::string> kRoom = {
    "####################", "#..................#", "#..................#", "#....S.............#",
    "#..................#", "#..................#", "####################",
};

class EngineUpdate : public ::testing::Test {
 protected:
  EngineUpdate() : g(kRoom) {}
  Game& game() { return g.game; }
  TPlayer& player() { return *g.game.Controlled(); }
  // The effects made since game().spritesmade was `before`, oldest first.
  std::vector<TSprite> MadeSince(std::uint64_t before) {
    const auto& sprites = g.game.sprites;
    return {sprites.end() - static_cast<std::ptrdiff_t>(g.game.spritesmade - before),
            sprites.end()};
  }
  void Step(const Keys& keys = kNoneKey, int times = 1) {
    for (int i = 0; i < times; ++i) Engine::Update(g.game, keys);
  }
  // Spawns and waits until the player walks on the floor.
  void SpawnAndLand(const Keys& side = kRightKey) {
    Step(side);
    Step(kNoneKey, 20);
    ASSERT_EQ(player().action, Action::walking);
    ASSERT_EQ(player().touching[kFloor], 1);
  }
  test::LoadedGame g;
};

TEST_F(EngineUpdate, LeftSpawnsAnAirbornePlayerFacingLeftAtTheStartCell) {
  const int clock = game().clock;
  Step(kLeftKey);
  ASSERT_EQ(game().gamestate, GameState::playing);
  ASSERT_EQ(game().players.size(), 1u);
  EXPECT_EQ(game().player, 0u);
  EXPECT_EQ(player().dir, 0);
  EXPECT_EQ(player().action, Action::airborne);
  EXPECT_EQ(player().x, 44.0f - 1.0f);  // spawned at x 44, then took its first step
  EXPECT_FLOAT_EQ(player().y, 36.1f);
  EXPECT_EQ(game().clock, clock + 1);
}

TEST_F(EngineUpdate, BothSidesSpawnFacingRight) {
  Step(Keys{.left = true, .right = true});
  EXPECT_EQ(player().dir, 1);
  EXPECT_EQ(player().vx, 1.0f);
}

TEST_F(EngineUpdate, UpWhileWaitingOnlyScrollsAndSwallowsTheSidePress) {
  Step(Keys{.up = true, .left = true});
  EXPECT_EQ(game().gamestate, GameState::ready);
  EXPECT_TRUE(game().players.empty());
}

TEST_F(EngineUpdate, NoSpawnBeforeTheRespawnDelayHasPassed) {
  game().respawnclock = game().clock + 2;
  Step(kRightKey);
  Step(kRightKey);
  EXPECT_EQ(game().gamestate, GameState::ready);
  Step(kRightKey);
  EXPECT_EQ(game().gamestate, GameState::playing);
}

TEST_F(EngineUpdate, JumpFromAFloorLeavesDustBehind) {
  SpawnAndLand();
  const float x = player().x, y = player().y;
  const std::uint64_t before = game().spritesmade;
  const int clock = game().clock;
  Step(kUpKey);
  ASSERT_EQ(game().spritesmade, before + 1);
  const TSprite& dust = game().sprites.back();
  EXPECT_EQ(dust.x, static_cast<int>(x + 2.0f - 12.0f));
  EXPECT_EQ(dust.y, static_cast<int>(y - 7.0f));
  EXPECT_EQ(dust.idx, 3);
  EXPECT_EQ(dust.time, clock);
  EXPECT_EQ(player().action, Action::airborne);
  EXPECT_FLOAT_EQ(player().vy, -2.0f + 0.1f);
}

TEST_F(EngineUpdate, SecondJumpSpinsAndThereIsNoThird) {
  SpawnAndLand();
  Step(kUpKey);
  Step(kUpKey);
  EXPECT_EQ(player().action, Action::spinning);
  EXPECT_EQ(player().time, game().clock - 1);
  const float vy = player().vy;
  Step(kUpKey);
  EXPECT_EQ(player().action, Action::spinning);
  EXPECT_FLOAT_EQ(player().vy, vy + 0.1f);
}

TEST_F(EngineUpdate, UpAndDownTogetherDiveStraightBackOntoTheFloor) {
  SpawnAndLand();
  const std::uint64_t before = game().spritesmade;
  Step(Keys{.up = true, .down = true});
  // Jump, then dive with no horizontal speed: the dive meets the floor in the
  // same step and lands, still without speed until the next step.
  EXPECT_EQ(player().action, Action::walking);
  EXPECT_EQ(player().vx, 0.0f);
  const auto made = MadeSince(before);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].idx, 3);  // jump dust
  EXPECT_EQ(made[1].idx, 5);  // landing dust
  Step();
  EXPECT_EQ(player().vx, 1.0f);
}

TEST_F(EngineUpdate, LeftAndRightTogetherTurnTwiceOnAFloor) {
  SpawnAndLand(kRightKey);
  const std::uint64_t before = game().spritesmade;
  Step(Keys{.left = true, .right = true});
  EXPECT_EQ(player().dir, 1);
  EXPECT_EQ(player().vx, 1.0f);
  const auto made = MadeSince(before);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].idx, 2);
  EXPECT_EQ(made[1].idx, 3);
}

TEST_F(EngineUpdate, DownStartsASlideAndIsIgnoredWhileSliding) {
  SpawnAndLand();
  Step(kDownKey);
  EXPECT_EQ(player().action, Action::sliding);
  const int started = player().time;
  Step(kDownKey);
  Step(kLeftKey);  // sliding players cannot turn either
  EXPECT_EQ(player().action, Action::sliding);
  EXPECT_EQ(player().time, started);
  EXPECT_EQ(player().dir, 1);
}

TEST_F(EngineUpdate, TurningADiverGivesItSpeedAgain) {
  SpawnAndLand(kRightKey);
  Step(kUpKey);
  Step(kDownKey);
  ASSERT_EQ(player().action, Action::diving);
  Step(kRightKey);  // the side it already faces: still no speed
  EXPECT_EQ(player().vx, 0.0f);
  Step(kLeftKey);
  EXPECT_EQ(player().vx, -1.0f);
}

TEST_F(EngineUpdate, WaitingStatesObeyOnlyTheirKey) {
  game().gamestate = GameState::cleared;
  Step(kUpKey);
  Step(kDownKey);
  EXPECT_EQ(game().gamestate, GameState::cleared);
  Step(kLeftKey);
  EXPECT_EQ(game().gamestate, GameState::nextlevel);

  game().gamestate = GameState::gameover;
  Step(Keys{.down = true, .left = true, .right = true});
  EXPECT_EQ(game().gamestate, GameState::gameover);
  Step(kUpKey);
  EXPECT_EQ(game().gamestate, GameState::newgame);

  game().gamestate = GameState::won;
  const int clock = game().clock;
  Step(Keys{.up = true, .down = true, .left = true, .right = true});
  EXPECT_EQ(game().gamestate, GameState::won);
  EXPECT_EQ(game().clock, clock + 1);
}

// Finished effects leave the list: a long session of jumps and turns keeps only the
// few effects still animating, and every one of them still draws.
TEST_F(EngineUpdate, FinishedEffectsLeaveTheList) {
  SpawnAndLand();
  std::size_t most = 0;
  for (int i = 0; i < 20000; ++i) {
    Step(i % 25 == 0 ? kUpKey : (i % 40 == 0 ? kLeftKey : kNoneKey));
    most = std::max(most, game().sprites.size());
    for (const TSprite& sprite : game().sprites) ASSERT_FALSE(sprite.Finished(game().clock));
  }
  EXPECT_GT(game().spritesmade, 500u);
  EXPECT_LT(most, 20u);
}

// The step counter is 64 bits wide: past 2^31 steps animations, respawn delays and
// slides go on as before.
TEST_F(EngineUpdate, TheClockRunsPastTwoToTheThirtyOne) {
  game().clock = std::int64_t{1} << 31;
  game().clock -= 3;
  SpawnAndLand();
  Step(kDownKey);
  EXPECT_EQ(player().action, Action::sliding);
  EXPECT_GT(player().time, std::int64_t{1} << 31);
  Step(kNoneKey, kMinSlideSteps + 1);
  EXPECT_EQ(player().action, Action::walking);
  EXPECT_EQ(game().clock, (std::int64_t{1} << 31) - 3 + 21 + 1 + kMinSlideSteps + 1);
}

}  // namespace
}  // namespace scamper
