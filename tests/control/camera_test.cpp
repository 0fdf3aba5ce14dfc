#include "control/camera.hpp"

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// A map of w x h cells: walls all round, the start tile at (sx, sy).
std::vector<std::string> OpenMap(int w, int h, int sx, int sy) {
  std::vector<std::string> rows = test::EnclosedRoom(w, h);
  rows[sy][sx] = 'S';
  return rows;
}

TEST(Camera, MapsSmallerThanTheViewSitAgainstItsFarEdges) {
  test::LoadedGame g(OpenMap(20, 10, 3, 3));
  Engine::ScrollMap(g.game, 500, -500);
  EXPECT_EQ(g.game.scrollx, 160 - 200);
  EXPECT_EQ(g.game.scrolly, 80 - 136);

  test::LoadedGame exact(OpenMap(25, 17, 3, 3));
  Engine::ScrollMap(exact.game, 7, 7);
  EXPECT_EQ(exact.game.scrollx, 0);
  EXPECT_EQ(exact.game.scrolly, 0);
}

TEST(Camera, ScrollToStartPutsTheSpawnCornerOnTheFollowBox) {
  test::LoadedGame g(OpenMap(80, 60, 50, 30));
  g.game.scrollx = g.game.scrolly = 0;
  Engine::ScrollToStart(g.game);
  EXPECT_EQ(g.game.scrollx, 400 - 136);
  EXPECT_EQ(g.game.scrolly, 240 - 88);

  g.game.scrollx = 350;  // spawn corner to the left of the box: pulled to its left edge
  g.game.scrolly = 160;  // inside the box vertically: stays
  Engine::ScrollToStart(g.game);
  EXPECT_EQ(g.game.scrollx, 400 - 64);
  EXPECT_EQ(g.game.scrolly, 160);
}

TEST(Camera, FollowMovesOnlyByWholePixelsBeyondTheBox) {
  test::LoadedGame g(OpenMap(80, 60, 10, 10));
  Game& game = g.game;
  game.player = Players::Create(game, 0, 0, 1);
  game.scrollx = 100;
  game.scrolly = 100;
  game.Controlled()->x = 100 + 136.9f;
  game.Controlled()->y = 100 + 60;
  Engine::FollowPlayer(game);
  EXPECT_EQ(game.scrollx, 100);
  game.Controlled()->x = 100 + 137.0f;
  Engine::FollowPlayer(game);
  EXPECT_EQ(game.scrollx, 101);

  game.Controlled()->x = 101 + 63.5f;  // left of the box by half a pixel: truncates to 0
  game.Controlled()->y = 100 + 47.0f;  // one pixel above the box
  Engine::FollowPlayer(game);
  EXPECT_EQ(game.scrollx, 101);
  EXPECT_EQ(game.scrolly, 99);
}

}  // namespace
}  // namespace scamper
