#pragma once
// One cell of a map drawn at its place in map pixels: the terrain tile's frame, then
// the object tile's frame on top. The game's frame draws the cells the camera shows;
// mapview draws every cell of a level.

namespace scamper {

class Canvas;
class Sheet;

// The frames of one cell's two tiles; -1 where nothing shows (an empty object cell,
// a spent pickup, a tile on a switched-off layer).
struct CellFrames {
  int terrain = -1;
  int object = -1;
};

// Draws cell [x, y] of the map with its corner at (8x, 8y), relative to the canvas's origin.
void DrawMapCell(Canvas& canvas, const Sheet& gfx8, int x, int y, CellFrames frames);

}  // namespace scamper
