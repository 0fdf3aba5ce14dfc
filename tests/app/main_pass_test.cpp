/*
 * Drives App::RunPass one pass at a time over small maps held in memory and checks the game state,
 * the counters and the order of level loads. The fixture starts a new game over two copies of one
 * map and records each name RunPass reports as loaded. The error test builds its own level list,
 * because there a pass has to fail.
 */
#include "app/main_pass.hpp"

#include <gtest/gtest.h>

#include "app/levels_in_memory.hpp"
#include "player/player.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// S and E share a row with nothing between them, so a single Right press is enough for ClearLevel
// to get from one to the other.
const std::vector<std::string> kLevel = {
    "########", "#......#", "#S..E..#", "#......#", "########",
};

class MainPass : public ::testing::Test {
 protected:
  MainPass() {
    for (int i = 1; i <= 2; ++i) {
      levels.Add("level" + std::to_string(i) + ".dat", test::TestLevel(kLevel));
    }
    // Nothing is loaded yet; the first RunPass does that.
    App::NewGame(game);
  }
  void Pass(const Keys& keys = {}) {
    auto error = App::RunPass(game, levels, keys,
                              [this](const std::string& name) { loads.push_back(name); });
    // A failed ASSERT returns from this helper alone, so the calling test carries on after it.
    ASSERT_FALSE(error) << FormatMapError(*error);
  }
  // Spawns and runs to the exit.
  void ClearLevel() {
    Pass(Keys{.right = true});
    // The limit of 200 passes keeps a player who never arrives from hanging the test, so callers
    // check gamestate afterwards.
    for (int i = 0; i < 200 && game.gamestate == GameState::playing; ++i) Pass();
  }
  LevelsInMemory levels;
  Game game;
  std::vector<std::string> loads;
};

TEST_F(MainPass, NewGameLoadsTheFirstLevelInTheSamePass) {
  // A leftover effect, so that the empty list expected below shows the new game cleared it.
  game.sprites.emplace_back();
  Pass();
  EXPECT_EQ(loads, std::vector<std::string>{"level1.dat"});
  EXPECT_EQ(game.gamestate, GameState::ready);
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.levelcount, 2);
  EXPECT_EQ(game.lives, 10);
  EXPECT_EQ(game.coins, 0);
  EXPECT_TRUE(game.sprites.empty());
  EXPECT_EQ(game.clock, 1);
}

TEST_F(MainPass, ClearedLevelLeadsToTheNextOnASideKey) {
  Pass();
  ClearLevel();
  ASSERT_EQ(game.gamestate, GameState::cleared);
  // Up does not leave a cleared level, although it does leave game over.
  Pass(Keys{.up = true});
  EXPECT_EQ(game.gamestate, GameState::cleared);
  Pass(Keys{.left = true});
  EXPECT_EQ(game.gamestate, GameState::nextlevel);
  // The side key only set nextlevel; the load happens in this following pass.
  Pass();
  EXPECT_EQ(loads, (std::vector<std::string>{"level1.dat", "level2.dat"}));
  EXPECT_EQ(game.level, 2);
  EXPECT_TRUE(game.players.empty());
  ClearLevel();
  // Level 2 is the last of the two, so its exit wins the game instead of clearing the level.
  EXPECT_EQ(game.gamestate, GameState::won);
}

TEST_F(MainPass, NewGameAfterGameOverKeepsTheClockAndTheCamera) {
  Pass();
  Pass(Keys{.right = true});
  // With one life left, a single death ends the game. The Right press above has to come first, as
  // it spawns the player that Controlled() returns.
  game.lives = 1;
  Players::Die(game, *game.Controlled());
  ASSERT_EQ(game.gamestate, GameState::gameover);
  const int respawn = game.respawnclock;
  Pass(Keys{.up = true});
  ASSERT_EQ(game.gamestate, GameState::newgame);
  const int clock = game.clock;
  Pass();
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.lives, 10);
  EXPECT_TRUE(game.players.empty());
  EXPECT_TRUE(game.sprites.empty());
  EXPECT_EQ(game.clock, clock + 1);
  EXPECT_EQ(game.respawnclock, respawn);
}

// A level that cannot be loaded ends the pass with the level's name and the problem,
// and leaves the game as it was; an early end reads the same as from a file.
TEST(MainPassErrors, ALevelThatCannotBeLoadedIsNamed) {
  std::vector<std::uint8_t> cut = test::MapBytes(kLevel);
  cut.resize(20);
  LevelsInMemory levels("good.dat", test::TestLevel(kLevel));
  levels.Add("cut.dat", cut);
  Game game;
  App::NewGame(game);
  ASSERT_FALSE(App::RunPass(game, levels, Keys{}));
  // Set by hand in place of clearing level 1; the next pass then tries level 2, which is cut.dat.
  game.gamestate = GameState::nextlevel;
  const auto error = App::RunPass(game, levels, Keys{});
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), "cut.dat: Error reading from stream");
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.gamestate, GameState::nextlevel);

  // The failed pass left nextlevel in place, so moving level to 2 makes the next pass ask for
  // level 3 of 2.
  game.level = 2;
  const auto beyond = App::RunPass(game, levels, Keys{});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(FormatMapError(*beyond), "level 3: not one of the game's 2 levels");
}

}  // namespace
}  // namespace scamper
