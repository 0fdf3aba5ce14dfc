#pragma once
// The part of the map the editor shows: a zoom of 1, 2 or 4 window pixels per map pixel
// and an offset, in window pixels at that zoom, of the map area's top-left corner from the
// map's. Points of the window become cells here and cells become rectangles of the window.

#include <optional>

#include "level/level_checks.hpp"

namespace scamper::editwin {

struct MapView {
  int zoom = 2;
  int left = 0;  // window pixels of the zoomed map left of the map area
  int top = 0;
  bool grid = true;
};

// Cells the map area shows, both ends included; empty (x1 < x0) when none.
struct CellRange {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

inline constexpr int kZooms[] = {1, 2, 4};

// Window pixels a cell covers a side.
inline int CellPixels(const MapView& view) { return 8 * view.zoom; }

// The cell under a point of the map area; none outside the map or the area.
std::optional<levels::CellPosition> CellAt(const MapView& view, int x, int y, int mapW, int mapH);
// The cell under a point, even when it lies outside the map (for strokes leaving it).
levels::CellPosition CellAtAnyway(const MapView& view, int x, int y);

// The window position of a cell's top-left corner.
int CellLeft(const MapView& view, int cellX);
int CellTop(const MapView& view, int cellY);

CellRange VisibleCells(const MapView& view, int mapW, int mapH);

// Zooms in (+1) or out (-1) keeping the map point under (x, y) where it is.
void ZoomAround(MapView& view, int steps, int x, int y);
// Moves the view by window pixels, keeping part of the map in sight.
void ScrollBy(MapView& view, int dx, int dy, int mapW, int mapH);
// Puts a cell in the middle of the map area.
void CentreOn(MapView& view, int cellX, int cellY, int mapW, int mapH);

}  // namespace scamper::editwin
