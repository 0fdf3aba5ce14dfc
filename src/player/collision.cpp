#include <algorithm>

#include "control/game.hpp"
#include "player/player.hpp"
#include "player/probe_shapes.hpp"

namespace scamper {
namespace {

// Integer division truncates toward zero: pixels -7..7 all lie in cell 0.
int CellOf(int pixel) { return pixel / kCellSize; }

// A point outside the map counts as solid terrain, so an unenclosed map keeps
// the player in instead of letting it leave the grids.
bool TerrainSolidAt(const Game& game, int px, int py) {
  const TTile* tile = game.tilegrid.At(CellOf(px), CellOf(py));
  return tile == nullptr || IsSolidFrame(tile->GetFrame(game.clock));
}

}  // namespace

int CollideCell(Game& game, int x1, int y1, int x2, int y2, TTile*& holder) {
  const bool terrainSolid = TerrainSolidAt(game, x1, y1);
  bool objectSolid = false;
  if (TTile* object = game.objectgrid.At(CellOf(x2), CellOf(y2))) {
    objectSolid = IsSolidFrame(object->GetFrame(game.clock));
    object->x = CellOf(x2) * kCellSize;
    object->y = CellOf(y2) * kCellSize;
    holder = object;
  }
  return terrainSolid || objectSolid ? 1 : 0;
}

int TPlayer::Collide(Game& game, float px, float py, std::vector<TTile*>& touched) const {
  TTile* holder = nullptr;  // kept across probes; the membership test stops repeats
  int solid = 0;
  for (const Probe& probe : ProbeShape(action)) {
    const int tx = static_cast<int>(px + static_cast<float>(probe.ox));
    const int ty = static_cast<int>(py + static_cast<float>(probe.oy));
    if (CollideCell(game, tx, ty, tx + probe.ex, ty + probe.ey, holder)) solid = 1;
    if (holder != nullptr && std::find(touched.begin(), touched.end(), holder) == touched.end()) {
      touched.push_back(holder);
    }
  }
  return solid;
}

bool TPlayer::HasHeadroom(Game& game) const {
  TTile* holder = nullptr;
  const int top = static_cast<int>(y - 8.0f);
  const int left = static_cast<int>(x - 4.0f);
  if (CollideCell(game, left, top, left, top, holder)) return false;
  const int right = static_cast<int>(x + 4.0f);
  return CollideCell(game, right, top, right, top, holder) == 0;
}

}  // namespace scamper
