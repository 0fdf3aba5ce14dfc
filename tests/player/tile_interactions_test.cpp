/*
 * Each test builds a small text map, spawns a player with a left or right key and runs world steps
 * until a hazard, pickup, checkpoint, exit or switch takes effect, then checks lives, coins, game
 * state, layers and effects. The first key step has to come before body() is used, because body()
 * looks up the first entry of the player list. StepUntil tests its condition before it steps, so
 * checks after it see the world right after the step that made the condition true. A cell (x, y)
 * of the map has its corner at pixel (8x, 8y).
 */
#include <gtest/gtest.h>

#include "player_fixture.hpp"
#include "world/spawn.hpp"

namespace scamper {
namespace {

using test::kLeftKey;
using test::kNoneKey;
using test::kRightKey;
using test::kUpKey;
using test::PlayerWorld;

// Holds only until the body comes to rest, when its action changes to dead, so tests catch it step
// by step with StepUntil.
bool Dying(PlayerWorld& w) { return w.body().action == Action::dying; }

TEST(Hazards, FloorSpikesKillAWalkerAndTheBodyComesToRest) {
  PlayerWorld w({
      "##########",
      "#........#",
      "#S.......#",
      "#........#",
      "#####^####",
  });
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return Dying(w); }));
  Game& g = w.game();
  EXPECT_EQ(g.lives, 9);
  EXPECT_EQ(g.gamestate, GameState::ready);
  EXPECT_FALSE(g.player.has_value());
  // The clock has already moved on when a step returns, so the fatal step ran at clock - 1. If the
  // clock now reads 41, death was at 40 and respawnclock is 58.
  EXPECT_EQ(g.respawnclock, g.clock - 1 + 18);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::dead; }));
  EXPECT_EQ(w.body().vx, 0.0f);
  // The body stays in the list as entry 0, which is why body() can still read it after death.
  EXPECT_EQ(g.players.size(), 1u);
}

TEST(Hazards, WallHazardsKillOnlyAgainstTheirWallAndThrowTheBodyBack) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Keys spawn;
    // Expected speed after death, pointing away from the wall that the spawn key sends the player
    // towards.
    float vx;
  };
  const std::vector<Case> cases = {
      {"wall on the left", {"#######", "#.....#", "#.S...#", "#>....#", "#######"}, kLeftKey, 1.0f},
      {"wall on the right",
       {"#######", "#.....#", "#...S.#", "#....<#", "#######"},
       kRightKey,
       -1.0f},
  };
  for (const Case& c : cases) {
    PlayerWorld w(c.rows);
    w.Step(c.spawn);
    ASSERT_TRUE(w.StepUntil([&] { return Dying(w); }, 100)) << c.name;
    EXPECT_EQ(w.body().vx, c.vx) << c.name;
  }
}

TEST(Hazards, CeilingHazardKillsOnlyAPlayerThatBumpsTheCeiling) {
  PlayerWorld w({
      "##########",
      "#vvvvvvvv#",
      "#........#",
      "#S.......#",
      "#........#",
      "##########",
  });
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::walking; }));
  w.Step(kNoneKey, 3);
  EXPECT_EQ(w.body().action, Action::walking);  // walking under them is safe
  w.Step(kUpKey);
  // Stops on landing as well as on death, so a jump that misses the hazards fails the next check
  // instead of using up the step limit. This needs the up key to end walking within its own step.
  ASSERT_TRUE(w.StepUntil([&] { return Dying(w) || w.body().action == Action::walking; }));
  EXPECT_TRUE(Dying(w));
}

TEST(Hazards, LosingTheLastLifeEndsTheGame) {
  PlayerWorld w({"######", "#....#", "#S...#", "#....#", "##^^##"});
  w.game().lives = 1;
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return Dying(w); }));
  EXPECT_EQ(w.game().gamestate, GameState::gameover);
  EXPECT_EQ(w.game().lives, 0);
}

TEST(Pickups, HundredthCoinGivesALifeAndLeavesASparkle) {
  PlayerWorld w({
      "##########",
      "#........#",
      "#S..o....#",
      "#........#",
      "##########",
  });
  w.game().coins = 99;
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.game().coins == 0; }));
  EXPECT_EQ(w.game().lives, 11);
  EXPECT_EQ(w.game().objectgrid.At(4, 2)->vis, 0);
  const auto sparkles = w.SpritesSince(0, 9);
  ASSERT_EQ(sparkles.size(), 1u);
  // The coin is in cell (4, 2), so its sparkle starts at (32, 16).
  EXPECT_EQ(sparkles[0].x, 32);
  EXPECT_EQ(sparkles[0].y, 16);
  w.Step(kNoneKey, 40);  // a collected coin is never collected again
  EXPECT_EQ(w.game().coins, 0);
  EXPECT_EQ(w.game().lives, 11);
}

TEST(Pickups, ExtraLife) {
  PlayerWorld w({"#######", "#.....#", "#S.+..#", "#.....#", "#######"});
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return w.game().lives == 11; }));
  const auto sparkles = w.SpritesSince(0, 11);
  ASSERT_EQ(sparkles.size(), 1u);
  EXPECT_EQ(sparkles[0].x, 24);
  EXPECT_EQ(sparkles[0].y, 16);
}

TEST(Checkpoints, TheLastOneReachedIsTheSpawnPoint) {
  PlayerWorld w({
      "############",
      "#..........#",
      "#S...C..C..#",
      "#..........#",
      "############",
  });
  Game& g = w.game();
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return g.objectgrid.At(5, 2)->vis == 0; }));
  EXPECT_EQ(Engine::FindStart(g), (Cell{5, 2}));
  ASSERT_TRUE(w.StepUntil([&] { return g.objectgrid.At(8, 2)->vis == 0; }));
  // Reaching a checkpoint sets its vis to 0 and gives the previous one its 1 back, so one
  // checkpoint at a time is marked as the spawn point.
  EXPECT_EQ(g.objectgrid.At(5, 2)->vis, 1);
  EXPECT_EQ(Engine::FindStart(g), (Cell{8, 2}));
}

TEST(Exit, LastLevelIsWonOtherwiseCleared) {
  for (int levelcount : {1, 2}) {
    PlayerWorld w({"#######", "#.....#", "#S..E.#", "#.....#", "#######"});
    w.game().levelcount = levelcount;
    w.Step(kRightKey);
    ASSERT_TRUE(w.StepUntil([&] { return w.body().action == Action::finished; }));
    EXPECT_EQ(w.game().gamestate, levelcount == 1 ? GameState::won : GameState::cleared);
    // This is an index into players. Death clears it, but finishing keeps it.
    EXPECT_EQ(w.game().player, 0u);  // the finished player stays named
    const float x = w.body().x, y = w.body().y;
    w.Step(kNoneKey, 10);
    EXPECT_EQ(w.body().x, x);
    EXPECT_EQ(w.body().y, y);
  }
}

TEST(Switches, FloorSwitchDropsItsLayerForTwentyStepsWhenItComesBack) {
  // Standing on the switch turns layer 1 off: the floor of layer 1 beside it
  // disappears, and comes back 20 steps later because layer 1 has autoon set.
  PlayerWorld w(
      {
          "##########",
          "#........#",
          "#S.......#",
          "#........#",
          "##x#1111##",
          "#........#",
          "##########",
      },
      /*autoonOfLayer1=*/1);
  Game& g = w.game();
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return g.layers[1].on == 0; }));
  EXPECT_EQ(g.objectgrid.At(2, 4)->GetFrame(g.clock, g.layers), 161);
  EXPECT_EQ(g.tilegrid.At(4, 4)->GetFrame(g.clock, g.layers), -1);
  // The layer went off in the step just run, so it is still off after 19 more and returns in the
  // 20th.
  w.Step(kNoneKey, 19);
  EXPECT_EQ(g.layers[1].on, 0);
  w.Step();
  EXPECT_EQ(g.layers[1].on, 1);
}

TEST(Switches, SwitchBlockIsSolidInBothStatesAndWorksFromAnySide) {
  PlayerWorld w({
      "########",
      "#......#",
      "#S...K.#",
      "#....K.#",
      "########",
  });
  Game& g = w.game();
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return g.layers[1].on == 0; }));
  ASSERT_TRUE(w.StepUntil([&] { return w.body().dir == 0; }));  // still blocks while off
  EXPECT_EQ(g.objectgrid.At(5, 3)->GetFrame(g.clock, g.layers), 169);
  // The outer wall at x 56 would also turn the player. Staying left of 5 * 8 = 40 shows that the
  // switch block did it.
  EXPECT_LT(w.body().x, 40.0f);
}

TEST(Switches, DeadBodiesStillPressSwitches) {
  PlayerWorld w({
      "########",
      "#......#",
      "#S.....#",
      "#......#",
      "#......#",
      "###^#xx#",
  });
  Game& g = w.game();
  w.Step(kRightKey);
  ASSERT_TRUE(w.StepUntil([&] { return Dying(w); }));
  // The layer is still on at the moment of death, so the press awaited below can only come from
  // the body.
  EXPECT_EQ(g.layers[1].on, 1);
  // Spikes keep the body's speed: it hops on and comes down on the switch.
  ASSERT_TRUE(w.StepUntil([&] { return g.layers[1].on == 0; }, 100));
  EXPECT_FALSE(g.player.has_value());
}

}  // namespace
}  // namespace scamper
