// Damaged level files must be refused or played, never crash: every byte of a
// good map is changed in turn, and whatever loads is stepped with random keys.
// The sanitizer build turns any out-of-bounds access into a failure here.

#include <gtest/gtest.h>

#include <random>

#include "control/engine_update.hpp"
#include "support/test_map.hpp"
#include "world/byte_source.hpp"
#include "world/game.hpp"
#include "world/map_loader.hpp"

namespace scamper {
namespace {

// Not enclosed on the right and at the bottom, with objects of every kind.
const std::vector<std::string> kOpenMap = {
    "#########.", "#........v", "#.S.o.+.C.", "#....K..b.", "#x.^..>.<E", "##1####...",
};

TEST(DamagedMaps, AreRefusedOrPlayedButNeverCrash) {
  const test::Bytes good = test::MapBytes(kOpenMap);
  std::mt19937 random(20261215);
  int loaded = 0;
  for (std::size_t at = 0; at < good.size(); ++at) {
    test::Bytes damaged = good;
    damaged[at] = static_cast<std::uint8_t>(random());
    ByteSource in(damaged);
    Game game;
    game.levelcount = 1;
    game.level = 1;
    if (auto error = Engine::Load(game, in, "damaged.dat")) {
      EXPECT_EQ(error->level, "damaged.dat");
      EXPECT_FALSE(error->problem.empty());
      continue;
    }
    ++loaded;
    for (int step = 0; step < 300; ++step) {
      const unsigned keys = random();
      if (game.gamestate != GameState::ready && game.gamestate != GameState::playing) break;
      Engine::Update(game, Keys{.up = (keys & 1) != 0,
                                .down = (keys & 6) == 6,
                                .left = (keys & 24) == 24,
                                .right = (keys & 96) == 96});
    }
  }
  EXPECT_GT(loaded, 0);
}

TEST(DamagedMaps, PlayerInAMapWithoutWallsStaysInsideIt) {
  test::LoadedGame g({
      "S.......",
      "........",
  });
  Engine::Update(g.game, Keys{.right = true});
  for (int step = 0; step < 500; ++step) Engine::Update(g.game, Keys{});
  const TPlayer& p = g.game.players.at(0);
  // The map's edges act as walls and its bottom as a floor.
  EXPECT_EQ(p.action, Action::walking);
  EXPECT_GE(p.x, -4.0f);
  EXPECT_LT(p.x, 64.0f);
  EXPECT_LT(p.y, 16.0f);
}

}  // namespace
}  // namespace scamper
