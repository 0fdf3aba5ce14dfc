/*
 * Checks how the spawn cell is chosen on maps drawn as text: a reached checkpoint goes before the
 * start tile. Cells are column, then row, from 0, and a checkpoint counts as reached when its vis
 * is 0.
 */
#include "world/spawn.hpp"

#include <gtest/gtest.h>

#include "support/test_map.hpp"

namespace scamper {
namespace {

using test::LoadedGame;

TEST(FindStart, FirstStartTileInRowOrderWins) {
  LoadedGame g({
      "##########",
      "#......S.#",
      "#..S.....#",
      "##########",
  });
  // Row 1 is scanned before row 2, so the S at column 7 beats the one at column 3.
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{7, 1}));
}

TEST(FindStart, ReachedCheckpointWinsWhereverItLies) {
  LoadedGame g({
      "##########",
      "#.C......#",
      "#......S.#",
      "#....C...#",
      "##########",
  });
  auto& grid = g.game.objectgrid;
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{7, 2}));  // checkpoints not reached are ignored
  grid.At(2, 1)->vis = 0;
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{2, 1}));
  grid.At(5, 3)->vis = 0;  // of two reached ones, the last in scan order wins
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{5, 3}));

  Engine::Uncheckpoints(g.game);
  EXPECT_EQ(grid.At(2, 1)->vis, 1);
  EXPECT_EQ(grid.At(5, 3)->vis, 1);
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{7, 2}));
}

TEST(FindStart, StartTileOnASwitchedOffLayerStillCounts) {
  LoadedGame g({"####", "#S.#", "####"});
  g.game.layers[0].SwitchOff();
  EXPECT_EQ(Engine::FindStart(g.game), (Cell{1, 1}));
}

TEST(FindStart, EmptyGridHasNoSpawn) {
  Game game;
  game.objectgrid = TileGrid(3, 3);
  // No loader fills this game, so the spawn points have to be listed here, after the grid is set.
  game.spawnpoints = SpawnPoints::Of(game.objectgrid);
  EXPECT_EQ(Engine::FindStart(game), (Cell{-1, 0}));
}

TEST(SpawnPoints, ListTheFirstStartAndEveryCheckpointInRowOrder) {
  LoadedGame g({
      "##########",
      "#.C....S.#",
      "#..S.C...#",
      "##########",
  });
  EXPECT_EQ(g.game.spawnpoints.start, (Cell{7, 1}));
  EXPECT_EQ(g.game.spawnpoints.checkpoints, (std::vector<Cell>{{2, 1}, {5, 2}}));
}

}  // namespace
}  // namespace scamper
