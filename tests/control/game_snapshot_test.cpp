// A Game is a plain value: a copy is a whole, independent snapshot, and restoring
// one replays exactly.

#include <gtest/gtest.h>

#include <random>

#include "control/engine_update.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

const std::vector<std::string> kRoom = {
    "######################", "#....................#", "#..o.....C....+......#",
    "#.S..........K.......#", "#.......xxx.....b....#", "######################",
};

Keys RandomKeys(std::mt19937& random) {
  const unsigned bits = random();
  return {.up = (bits & 7) == 0,
          .down = (bits & 56) == 0,
          .left = (bits & 448) == 0,
          .right = (bits & 3584) == 0};
}

// Everything a step can change, as text, so two games can be compared whole.
std::string Describe(const Game& g) {
  std::string text = std::to_string(g.clock) + " " + std::to_string(static_cast<int>(g.gamestate)) +
                     " " + std::to_string(g.lives) + " " + std::to_string(g.coins) + " " +
                     std::to_string(g.scrollx) + " " + std::to_string(g.scrolly);
  for (const TLayer& l : g.layers) text += " L" + std::to_string(l.on) + std::to_string(l.backon);
  for (const TPlayer& p : g.players)
    text += " P" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
            std::to_string(static_cast<int>(p.action));
  for (int y = 0; y < g.maph; ++y)
    for (int x = 0; x < g.mapw; ++x)
      if (const TTile* t = g.objectgrid.At(x, y)) text += std::to_string(t->vis);
  text += " S" + std::to_string(g.sprites.size()) + "/" + std::to_string(g.spritesmade);
  return text;
}

TEST(GameSnapshot, ACopyIsIndependentAndReplaysExactly) {
  test::LoadedGame loaded(kRoom, 1);
  Game& game = loaded.game;
  std::mt19937 random(7);
  Engine::Update(game, Keys{.right = true});
  for (int i = 0; i < 120; ++i) Engine::Update(game, RandomKeys(random));

  const Game snapshot = game;
  const std::mt19937 keysAtSnapshot = random;
  for (int i = 0; i < 400; ++i) Engine::Update(game, RandomKeys(random));
  const std::string played = Describe(game);
  ASSERT_NE(played, Describe(snapshot));  // the snapshot did not follow the game

  game = snapshot;  // restore, then play the same keys again
  random = keysAtSnapshot;
  EXPECT_EQ(Describe(game), Describe(snapshot));
  for (int i = 0; i < 400; ++i) Engine::Update(game, RandomKeys(random));
  EXPECT_EQ(Describe(game), played);
}

TEST(GameSnapshot, ChangesToACopyLeaveTheOriginalAlone) {
  test::LoadedGame loaded(kRoom, 1);
  Game copy = loaded.game;
  copy.layers[1].SwitchOff();
  copy.objectgrid.At(3, 2)->vis = 0;
  EXPECT_EQ(loaded.game.layers[1].on, 1);
  EXPECT_EQ(loaded.game.objectgrid.At(3, 2)->vis, 1);
}

}  // namespace
}  // namespace scamper
