#include "app/main_pass.hpp"

#include <gtest/gtest.h>

#include "app/level_list.hpp"
#include "player/player.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

const std::vector<std::string> kLevel = {
    "########", "#......#", "#S..X..#", "#......#", "########",
};

class MainPass : public ::testing::Test {
 protected:
  explicit MainPass(int levels = 2) {
    for (int i = 1; i <= levels; ++i) {
      dir.Write("maps/level" + std::to_string(i) + ".dat", test::MapBytes(kLevel));
    }
    App::LoadMaps(game, (dir.path() / "maps").string());
    game.gamestate = GameState::newgame;
  }
  void Pass(const Keys& keys = {}) {
    auto error = App::RunPass(game, keys, [this](const std::string& path) {
      loads.push_back(path.substr(path.find_last_of('/') + 1));
    });
    ASSERT_FALSE(error) << error->message;
  }
  // Spawns and runs to the exit.
  void ClearLevel() {
    Pass(Keys{.right = true});
    for (int i = 0; i < 200 && game.gamestate == GameState::playing; ++i) Pass();
  }
  test::TempDir dir;
  Game game;
  std::vector<std::string> loads;
};

TEST_F(MainPass, NewGameLoadsTheFirstLevelInTheSamePass) {
  game.sprites.emplace_back();
  Pass();
  EXPECT_EQ(loads, std::vector<std::string>{"level1.dat"});
  EXPECT_EQ(game.gamestate, GameState::ready);
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.lives, 10);
  EXPECT_EQ(game.coins, 0);
  EXPECT_TRUE(game.sprites.empty());
  EXPECT_EQ(game.clock, 1);
}

TEST_F(MainPass, ClearedLevelLeadsToTheNextOnASideKey) {
  Pass();
  ClearLevel();
  ASSERT_EQ(game.gamestate, GameState::cleared);
  Pass(Keys{.up = true});
  EXPECT_EQ(game.gamestate, GameState::cleared);
  Pass(Keys{.left = true});
  EXPECT_EQ(game.gamestate, GameState::nextlevel);
  Pass();
  EXPECT_EQ(loads, (std::vector<std::string>{"level1.dat", "level2.dat"}));
  EXPECT_EQ(game.level, 2);
  EXPECT_TRUE(game.players.empty());
  ClearLevel();
  EXPECT_EQ(game.gamestate, GameState::won);
}

TEST_F(MainPass, NewGameAfterGameOverKeepsTheClockAndTheCamera) {
  Pass();
  Pass(Keys{.right = true});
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

}  // namespace
}  // namespace scamper
