/*
 * Draws a still picture of a whole level: the canvas is sized to the level, each cell is drawn in
 * its starting state, and the spawn point is marked on top. DrawLevel checks the layer numbers
 * before it touches the canvas, so a refused level leaves the canvas as it was. Tiles and player
 * get the same clock, so one value sets the moment shown.
 */
#include "map_picture.hpp"

#include "level/level_checks.hpp"
#include "render/canvas.hpp"
#include "render/map_cell.hpp"
#include "render/player_draw.hpp"
#include "world/player_state.hpp"
#include "world/spawn.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::levels {
namespace {

// A tile as the level starts: every layer on, nothing collected.
int StartFrame(const TilePart& part, int clock) { return FrameOf(part.tile, true, true, clock); }

// The player as Right spawns it at the start cell, in the air and facing right.
TPlayer AppearingPlayer(CellPosition start) {
  const MapPoint at = SpawnPosition({start.x, start.y});
  TPlayer player;
  player.x = static_cast<float>(at.x);
  player.y = static_cast<float>(at.y);
  player.dir = 1;
  player.action = Action::airborne;
  return player;
}

// The player where it appears, and a thin frame around the start cell.
void MarkSpawn(Canvas& canvas, const Sheet& gfx16, CellPosition start, int clock) {
  const float x = static_cast<float>(start.x * kCellSize);
  const float y = static_cast<float>(start.y * kCellSize);
  DrawPlayer(canvas, gfx16, AppearingPlayer(start), clock);
  // The bars lie inside the cell, so the far ones step back by their own thickness. With 8-pixel
  // cells and start.x 3, x is 24 and the right bar runs from 31.5 to 32.
  const float line = 0.5f;
  canvas.SetColor(255, 220, 0);
  canvas.FillRect(x, y, kCellSize, line);
  canvas.FillRect(x, y + kCellSize - line, kCellSize, line);
  canvas.FillRect(x, y, line, kCellSize);
  canvas.FillRect(x + kCellSize - line, y, line, kCellSize);
  canvas.SetColor(255, 255, 255);
}

// An object's layer is checked only where the cell has an object; terrain is checked in every
// cell.
bool LayersInRange(const Level& level) {
  const auto count = static_cast<std::int64_t>(level.layers.size());
  auto inRange = [&](const TilePart& part) { return part.layer >= 0 && part.layer < count; };
  for (const Cell& cell : level.cells)
    if (!inRange(cell.terrain) || (cell.HasObject() && !inRange(cell.object))) return false;
  return true;
}

}  // namespace

std::optional<std::string> DrawLevel(Canvas& canvas, const Level& level, const Sheets& sheets,
                                     int clock) {
  if (!LayersInRange(level)) return "a cell lies on a layer the level does not declare";
  canvas.SetCanvasSize(level.width * kCellSize, level.height * kCellSize);
  canvas.SetAlphaBlending();
  canvas.Clear();
  canvas.SetOrigin(0, 0);
  canvas.SetColor(255, 255, 255);
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      const Cell& cell = level.At(x, y);
      DrawMapCell(canvas, sheets.gfx8, x, y,
                  {StartFrame(cell.terrain, clock),
                   cell.HasObject() ? StartFrame(cell.object, clock) : -1});
    }
  }
  // Comes after the cell loop, as cells drawn later could cover the player or the frame. A level
  // without a start cell still succeeds, only unmarked.
  if (auto start = FindStartCell(level)) MarkSpawn(canvas, sheets.gfx16, *start, clock);
  return std::nullopt;
}

}  // namespace scamper::levels
