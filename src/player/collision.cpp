#include "player/player.hpp"
#include "player/probe_shapes.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// Integer division truncates toward zero: pixels -7..7 all lie in cell 0.
int CellOf(int pixel) { return pixel / kCellSize; }

// A point outside the map counts as solid terrain, so an unenclosed map keeps
// the player in instead of letting it leave the grids.
bool TerrainSolidAt(const Game& game, int px, int py) {
  const TTile* tile = game.tilegrid.At(CellOf(px), CellOf(py));
  return tile == nullptr || tile->ShowsSolid(game.clock, game.layers);
}

}  // namespace

bool CollideCell(const Game& game, int x1, int y1, int x2, int y2, std::optional<Cell>& holder) {
  const bool terrainSolid = TerrainSolidAt(game, x1, y1);
  bool objectSolid = false;
  const Cell cell{CellOf(x2), CellOf(y2)};
  if (const TTile* object = game.objectgrid.At(cell.x, cell.y)) {
    objectSolid = object->ShowsSolid(game.clock, game.layers);
    holder = cell;
  }
  return terrainSolid || objectSolid;
}

namespace Players {

bool Collide(const Game& game, const TPlayer& p, float px, float py, TouchedCells& touched) {
  std::optional<Cell> holder;  // kept across probes; the list keeps each cell once
  bool solid = false;
  for (const Probe& probe : ProbeShape(p.action)) {
    const int tx = static_cast<int>(px + static_cast<float>(probe.ox));
    const int ty = static_cast<int>(py + static_cast<float>(probe.oy));
    if (CollideCell(game, tx, ty, tx + probe.ex, ty + probe.ey, holder)) solid = true;
    if (holder) touched.Add(*holder);
  }
  return solid;
}

bool HasHeadroom(const Game& game, const TPlayer& p) {
  std::optional<Cell> holder;
  const int top = static_cast<int>(p.y - 8.0f);
  const int left = static_cast<int>(p.x - 4.0f);
  if (CollideCell(game, left, top, left, top, holder)) return false;
  const int right = static_cast<int>(p.x + 4.0f);
  return !CollideCell(game, right, top, right, top, holder);
}

}  // namespace Players
}  // namespace scamper
