#include "platform/web/editor_view.hpp"

#include <algorithm>

#include "render/map_cell.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper {
namespace {

// Long enough after the start that one-shot tiles, the empty one among them, are over;
// every looping tile shows its first frame.
constexpr int kViewClock = 40;

int StartFrame(const levels::TilePart& part) { return FrameOf(part.tile, true, true, kViewClock); }

struct CellSpan {
  int first = 0;
  int end = 0;
};

// The cells whose pixels lie in [from, from + size), within the map's `count` cells.
CellSpan VisibleCells(int from, int size, int count) {
  const int first = std::max(0, from / kCellSize);
  const int end = std::min(count, (from + size + kCellSize - 1) / kCellSize + 1);
  return {first, std::max(first, end)};
}

void DrawCells(SoftwareCanvas& canvas, const levels::LevelDocument& document, const Sheet& gfx8,
               CellSpan columns, CellSpan rows) {
  const auto legend = levels::LegendOf(document);
  canvas.SetColor(255, 255, 255);
  for (int y = rows.first; y < rows.end; ++y) {
    const std::u32string& row = document.rows[y].cells;
    for (int x = columns.first; x < columns.end; ++x) {
      const auto entry = legend.find(row[x]);
      if (entry == legend.end()) continue;
      const levels::Cell& cell = entry->second;
      DrawMapCell(canvas, gfx8, x, y,
                  {StartFrame(cell.terrain), cell.HasObject() ? StartFrame(cell.object) : -1});
    }
  }
}

// One screen pixel wide lines between the cells.
void DrawGrid(SoftwareCanvas& canvas, const levels::LevelDocument& document, float line,
              CellSpan columns, CellSpan rows) {
  const auto top = static_cast<float>(rows.first * kCellSize);
  const auto left = static_cast<float>(columns.first * kCellSize);
  const auto height = static_cast<float>((rows.end - rows.first) * kCellSize);
  const auto width = static_cast<float>((columns.end - columns.first) * kCellSize);
  canvas.SetColor(60, 60, 72);
  for (int x = columns.first; x <= std::min(columns.end, document.Width()); ++x)
    canvas.FillRect(static_cast<float>(x * kCellSize), top, line, height);
  for (int y = rows.first; y <= std::min(rows.end, document.Height()); ++y)
    canvas.FillRect(left, static_cast<float>(y * kCellSize), width, line);
}

void DrawFrame(SoftwareCanvas& canvas, MarkedCells marked, float line) {
  const auto x = static_cast<float>(std::min(marked.x0, marked.x1) * kCellSize);
  const auto y = static_cast<float>(std::min(marked.y0, marked.y1) * kCellSize);
  const auto w = static_cast<float>((std::abs(marked.x1 - marked.x0) + 1) * kCellSize);
  const auto h = static_cast<float>((std::abs(marked.y1 - marked.y0) + 1) * kCellSize);
  const float thick = 2 * line;
  canvas.SetColor(255, 220, 0);
  canvas.FillRect(x, y, w, thick);
  canvas.FillRect(x, y + h - thick, w, thick);
  canvas.FillRect(x, y, thick, h);
  canvas.FillRect(x + w - thick, y, thick, h);
}

}  // namespace

void DrawEditorView(SoftwareCanvas& canvas, const levels::LevelDocument& document,
                    const Sheet& gfx8, const EditorViewPlace& place,
                    std::optional<MarkedCells> marked) {
  const int zoom = std::max(1, place.zoom);
  const int width = kWindowWidth / zoom;
  const int height = kWindowHeight / zoom;
  canvas.SetCanvasSize(width, height);
  canvas.SetAlphaBlending();
  canvas.SetOrigin(0, 0);
  // Outside the map a dark grey, the map itself black below its tiles.
  canvas.SetColor(40, 40, 46);
  canvas.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height));
  canvas.SetOrigin(static_cast<float>(-place.scrollX), static_cast<float>(-place.scrollY));
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(0, 0, static_cast<float>(document.Width() * kCellSize),
                  static_cast<float>(document.Height() * kCellSize));
  const CellSpan columns = VisibleCells(place.scrollX, width, document.Width());
  const CellSpan rows = VisibleCells(place.scrollY, height, document.Height());
  DrawCells(canvas, document, gfx8, columns, rows);
  const float line = 1.0f / static_cast<float>(zoom);
  if (place.grid) DrawGrid(canvas, document, line, columns, rows);
  if (marked) DrawFrame(canvas, *marked, line);
  canvas.SetColor(255, 255, 255);
}

}  // namespace scamper
