#pragma once
// Spawn points: the start tile, or the checkpoint reached last. The cells of both
// kinds are listed once when a map is loaded (tiles never change their number), so
// finding the spawn cell never scans the map.

#include <vector>

#include "world/tile_grid.hpp"

namespace scamper {

struct Game;

struct Cell {
  int x = -1;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

// A point on the map, in map pixels.
struct MapPoint {
  int x = 0;
  int y = 0;
  bool operator==(const MapPoint&) const = default;
};

// Where a player appears for a spawn cell (its x and y, Players::Create): across, the
// middle of the cell; down, halfway into the cell below, from where it drops airborne.
constexpr MapPoint SpawnPosition(Cell cell) {
  return {kCellSize * cell.x + 4, kCellSize * cell.y + 12};
}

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
