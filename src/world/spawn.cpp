#include "world/spawn.hpp"

#include "world/tile_grid.hpp"

namespace scamper::Engine {

Cell FindStart(TileGrid& objectgrid) {
  Cell spawn;
  objectgrid.ForEachTile([&spawn](int x, int y, TTile& tile) {
    if (tile.idx == kStartTile && spawn.x == -1) {
      spawn = {x, y};
    } else if (tile.idx == kCheckpointTile && tile.vis == 0) {
      spawn = {x, y};  // the checkpoint reached last wins over every start tile
    }
  });
  return spawn;
}

void Uncheckpoints(TileGrid& objectgrid) {
  objectgrid.ForEachTile([](int, int, TTile& tile) {
    if (tile.idx == kCheckpointTile) tile.vis = 1;
  });
}

}  // namespace scamper::Engine
