#pragma once
// The editor page's view of a level: the cells the view shows, drawn with the game's
// own art and cell drawing as the level starts (every layer on, nothing collected), or
// each layer tinted in its own colour, or the paint layer alone, with layers hidden;
// the grid between the cells; the findings of the checks marked on their cells; the
// selection, the cell of the finding shown, and a frame around the cells the pointer
// marks.

#include <optional>
#include <vector>

#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "level/level_document.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

struct EditorViewPlace {
  int scrollX = 0;  // the map pixel at the view's top-left corner
  int scrollY = 0;
  int zoom = 2;  // screen pixels per map pixel
  bool grid = true;
};

// Every layer as it is, each tinted in its own colour, or the paint layer alone.
enum class LayerShow { all, tinted, alone };

// Which layers the view shows and how.
struct EditorViewLayers {
  LayerShow show = LayerShow::all;
  int paintLayer = 0;
  std::vector<bool> hidden;  // by layer

  bool Hidden(int layer) const;
};

// What the view marks over the cells.
struct EditorViewMarks {
  // The cell under the pointer, or a rectangle being dragged (its corners in either order).
  std::optional<editor::CellRect> pointer;
  std::optional<editor::CellRect> selection;
  const std::vector<editor::Finding>* findings = nullptr;
  std::optional<levels::CellPosition> shown;  // the finding's cell the author went to
};

// Draws what `place` shows of `document` over the whole of `canvas`.
void DrawEditorView(SoftwareCanvas& canvas, const levels::LevelDocument& document,
                    const Sheet& gfx8, const EditorViewPlace& place, const EditorViewLayers& layers,
                    const EditorViewMarks& marks);

}  // namespace scamper
