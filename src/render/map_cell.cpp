/*
 * Turns a cell's column and row into pixels and draws its terrain frame before its object frame,
 * so the object covers the terrain; a negative frame draws nothing.
 */
#include "render/map_cell.hpp"

#include "render/canvas.hpp"
#include "world/tile_grid.hpp"

namespace scamper {
namespace {

void DrawFrame(Canvas& canvas, const Sheet& gfx8, float px, float py, int frame) {
  if (frame >= 0) canvas.DrawCell(gfx8, px, py, frame);
}

}  // namespace

void DrawMapCell(Canvas& canvas, const Sheet& gfx8, int x, int y, CellFrames frames) {
  const auto px = static_cast<float>(x * kCellSize);
  const auto py = static_cast<float>(y * kCellSize);
  DrawFrame(canvas, gfx8, px, py, frames.terrain);
  DrawFrame(canvas, gfx8, px, py, frames.object);
}

}  // namespace scamper
