/*
 * Converts between window pixels and map cells for one MapView. Zooming, scrolling and centring
 * change the offset and zoom; the lookups read them through CellPixels. Scrolling and centring end
 * in Clamp, while ZoomAround leaves the offset as its arithmetic gives it.
 */
#include "platform/editor/map_view.hpp"

#include <algorithm>
#include <iterator>

#include "platform/editor/editor_layout.hpp"
#include "world/tile_grid.hpp"

namespace scamper::editwin {
namespace {

// Floor division: window pixels left of the map belong to negative cells.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void Clamp(MapView& view, int mapW, int mapH) {
  // At least a row and a column of cells stay in sight.
  const int cell = CellPixels(view);
  // The upper bound stops at 0 for a map without columns, where mapW * cell - cell would be
  // negative.
  view.left = std::clamp(view.left, cell - kMapAreaW, std::max(0, mapW * cell - cell));
  view.top = std::clamp(view.top, cell - kMapAreaH, std::max(0, mapH * cell - cell));
}

}  // namespace

// With zoom 2 a cell is 16 pixels; at left = -20, x = 3 gives -17, which floors to cell -2. Plain
// division would give -1 and make the cells around zero too wide.
levels::CellPosition CellAtAnyway(const MapView& view, int x, int y) {
  return {FloorDiv(x + view.left, CellPixels(view)), FloorDiv(y + view.top, CellPixels(view))};
}

std::optional<levels::CellPosition> CellAt(const MapView& view, int x, int y, int mapW, int mapH) {
  if (!InMapArea(x, y)) return std::nullopt;
  const levels::CellPosition cell = CellAtAnyway(view, x, y);
  if (cell.x < 0 || cell.y < 0 || cell.x >= mapW || cell.y >= mapH) return std::nullopt;
  return cell;
}

int CellLeft(const MapView& view, int cellX) { return cellX * CellPixels(view) - view.left; }
int CellTop(const MapView& view, int cellY) { return cellY * CellPixels(view) - view.top; }

// Cells partly in sight count. A map wholly out of sight gives a last cell before the first, so
// loops over the range do nothing.
CellRange VisibleCells(const MapView& view, int mapW, int mapH) {
  const levels::CellPosition first = CellAtAnyway(view, 0, 0);
  const levels::CellPosition last = CellAtAnyway(view, kMapAreaW - 1, kMapAreaH - 1);
  return {std::max(first.x, 0), std::max(first.y, 0), std::min(last.x, mapW - 1),
          std::min(last.y, mapH - 1)};
}

void ZoomAround(MapView& view, int steps, int x, int y) {
  const int* at = std::find(std::begin(kZooms), std::end(kZooms), view.zoom);
  const auto index =
      std::clamp<std::ptrdiff_t>(at - std::begin(kZooms) + steps, 0, std::size(kZooms) - 1);
  // At either end of kZooms the index is clamped, so the zoom and the offset stay as they were.
  const int zoom = kZooms[index];
  // The map pixel under (x, y) stays under it.
  view.left = (x + view.left) * zoom / view.zoom - x;
  // Multiplying before dividing keeps the precision: from zoom 2 to 4 with y = 60 and top = 100,
  // 160 * 4 / 2 - 60 = 260, and map pixel 80 is under y both times.
  view.top = (y + view.top) * zoom / view.zoom - y;
  // Set last, since both offsets above are still measured at the old zoom.
  view.zoom = zoom;
}

void ScrollBy(MapView& view, int dx, int dy, int mapW, int mapH) {
  view.left += dx;
  view.top += dy;
  Clamp(view, mapW, mapH);
}

void CentreOn(MapView& view, int cellX, int cellY, int mapW, int mapH) {
  view.left = cellX * CellPixels(view) + CellPixels(view) / 2 - kMapAreaW / 2;
  view.top = cellY * CellPixels(view) + CellPixels(view) / 2 - kMapAreaH / 2;
  Clamp(view, mapW, mapH);
}

}  // namespace scamper::editwin
