#pragma once
// The editor page's view of a level: the cells the view shows, drawn with the game's
// own art and cell drawing as the level starts (every layer on, nothing collected),
// the grid between the cells, and a frame around the cells the pointer marks.

#include <optional>

#include "level/level_document.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

struct EditorViewPlace {
  int scrollX = 0;  // the map pixel at the view's top-left corner
  int scrollY = 0;
  int zoom = 2;  // screen pixels per map pixel
  bool grid = true;
};

// Cells marked by the pointer: the cell under it, or a rectangle being dragged.
struct MarkedCells {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// Draws what `place` shows of `document` over the whole of `canvas`.
void DrawEditorView(SoftwareCanvas& canvas, const levels::LevelDocument& document,
                    const Sheet& gfx8, const EditorViewPlace& place,
                    std::optional<MarkedCells> marked);

}  // namespace scamper
