#pragma once
// Spawn points: the start tile, or the checkpoint reached last.

namespace scamper {

struct Game;
class TileGrid;

struct Cell {
  int x = -1;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

namespace Engine {

// The spawn cell of the object grid, or (-1, 0) when there is none.
Cell FindStart(TileGrid& objectgrid);

// Puts every checkpoint of the object grid back to not reached.
void Uncheckpoints(TileGrid& objectgrid);

}  // namespace Engine
}  // namespace scamper
