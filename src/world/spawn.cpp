/*
 * Scans an object grid for its start and checkpoint cells, then answers spawn queries from that
 * list while reading each checkpoint's state live from the grid. Every listed cell must keep its
 * tile, because the lookups dereference what At returns.
 */
#include "world/spawn.hpp"

#include "world/game.hpp"

namespace scamper {

SpawnPoints SpawnPoints::Of(const TileGrid& objectgrid) {
  SpawnPoints points;
  for (int y = 0; y < objectgrid.height(); ++y) {
    for (int x = 0; x < objectgrid.width(); ++x) {
      const TTile* tile = objectgrid.At(x, y);
      if (tile == nullptr) continue;
      // An x of -1 means no start is found yet, so later start tiles change nothing.
      if (tile->idx == Tiles::start && points.start.x == -1) points.start = {x, y};
      if (tile->idx == Tiles::checkpoint) points.checkpoints.push_back({x, y});
    }
  }
  return points;
}

namespace Engine {

Cell FindStart(const Game& game) {
  const auto& checkpoints = game.spawnpoints.checkpoints;
  // Walks backwards, so the last reached checkpoint in row order wins, whatever order they were
  // touched in.
  for (auto it = checkpoints.rbegin(); it != checkpoints.rend(); ++it) {
    if (game.objectgrid.At(it->x, it->y)->vis == 0) return *it;
  }
  return game.spawnpoints.start;
}

void Uncheckpoints(Game& game) {
  for (const Cell& cell : game.spawnpoints.checkpoints) game.objectgrid.At(cell.x, cell.y)->vis = 1;
}

}  // namespace Engine
}  // namespace scamper
