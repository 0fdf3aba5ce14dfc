#include "map_picture.hpp"

#include "level/level_checks.hpp"
#include "render/canvas.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::levels {
namespace {

constexpr int kAirborneRightPose = 3;  // gfx16 cell of a player that has just appeared

// A tile as the level starts: every layer on, nothing collected.
void DrawTile(Canvas& canvas, const Sheet& gfx8, const TilePart& part, int clock, int x, int y) {
  const int frame = FrameOf(part.tile, true, true, clock);
  if (frame >= 0) canvas.DrawCell(gfx8, static_cast<float>(x), static_cast<float>(y), frame);
}

// The player where it appears, and a thin frame around the start cell.
void MarkSpawn(Canvas& canvas, const Sheet& gfx16, CellPosition start) {
  const float x = static_cast<float>(start.x * kCellSize);
  const float y = static_cast<float>(start.y * kCellSize);
  canvas.DrawCell(gfx16, static_cast<float>(SpawnX(start.x) - 8),
                  static_cast<float>(SpawnY(start.y) - 16), kAirborneRightPose);
  const float line = 0.5f;
  canvas.SetColor(255, 220, 0);
  canvas.FillRect(x, y, kCellSize, line);
  canvas.FillRect(x, y + kCellSize - line, kCellSize, line);
  canvas.FillRect(x, y, line, kCellSize);
  canvas.FillRect(x + kCellSize - line, y, line, kCellSize);
  canvas.SetColor(255, 255, 255);
}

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
      const int px = x * kCellSize;
      const int py = y * kCellSize;
      DrawTile(canvas, sheets.gfx8, cell.terrain, clock, px, py);
      if (cell.HasObject()) DrawTile(canvas, sheets.gfx8, cell.object, clock, px, py);
    }
  }
  if (auto start = FindStartCell(level)) MarkSpawn(canvas, sheets.gfx16, *start);
  return std::nullopt;
}

}  // namespace scamper::levels
