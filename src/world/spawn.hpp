#pragma once
// Spawn points: the start tile, or the checkpoint reached last. The cells of both
// kinds are listed once when a map is loaded (tiles never change their number), so
// finding the spawn cell never scans the map.

#include <vector>

namespace scamper {

struct Game;
class TileGrid;

struct Cell {
  int x = -1;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

struct SpawnPoints {
  Cell start;                     // the first start tile in row order, or (-1, 0)
  std::vector<Cell> checkpoints;  // every checkpoint tile, in row order

  // Lists the start and checkpoint tiles of an object grid.
  static SpawnPoints Of(const TileGrid& objectgrid);
};

namespace Engine {

// The spawn cell: the checkpoint reached last in row order, else the first start
// tile, else (-1, 0).
Cell FindStart(const Game& game);

// Puts every checkpoint of the object grid back to not reached.
void Uncheckpoints(Game& game);

}  // namespace Engine
}  // namespace scamper
