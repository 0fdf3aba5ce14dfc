/*
 * Draws the level being edited: a grey backdrop, the black map area, the tiles in view, the
 * optional grid and last the marks. DrawEditorView prepares the canvas and works out the visible
 * columns and rows, which limit the cell and grid steps. The origin is moved by the scroll after
 * the backdrop, so later steps work in map pixels. Later steps paint over earlier ones, so their
 * order decides what stays visible. The canvas colour is shared state that the steps set for
 * themselves.
 */
#include "platform/web/editor_view.hpp"

#include <algorithm>
#include <cstdlib>

#include "render/editor_colours.hpp"
#include "render/map_cell.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper {
namespace {

// Long enough after the start that one-shot tiles, the empty one among them, are over;
// every looping tile shows its first frame.
constexpr int kViewClock = 40;

constexpr EditorColour kWhite{255, 255, 255};
constexpr EditorColour kPointer{255, 220, 0};

int StartFrame(const levels::TilePart& part) { return FrameOf(part.tile, true, true, kViewClock); }

// A half-open range: end is one past the last cell, and first equal to end means that nothing is
// in view.
struct CellSpan {
  int first = 0;
  int end = 0;
};

// The cells whose pixels lie in [from, from + size), within the map's `count` cells.
CellSpan VisibleCells(int from, int size, int count) {
  // With cells of 32 pixels, from = 40, size = 100 and count = 20, first is 1 and end is 171 / 32
  // + 1 = 6. Pixel 139 lies in cell 4, so the range may take in a cell more than is needed, but
  // never one outside the map.
  const int first = std::max(0, from / kCellSize);
  const int end = std::min(count, (from + size + kCellSize - 1) / kCellSize + 1);
  // When the view lies wholly past the map, first can exceed count; raising end to first gives an
  // empty range instead of a reversed one.
  return {first, std::max(first, end)};
}

// One cell: each of its tiles unless its layer is hidden, in its layer's tint when tinted.
void DrawCell(SoftwareCanvas& canvas, const Sheet& gfx8, int x, int y, const levels::Cell& cell,
              const EditorViewLayers& layers) {
  // Two sets of frames are kept because tinting needs a separate draw for each tile, as terrain
  // and object can be on different layers. Without tints they are joined into one draw.
  CellFrames terrain, object;
  if (!layers.Hidden(cell.terrain.layer)) terrain.terrain = StartFrame(cell.terrain);
  if (cell.HasObject() && !layers.Hidden(cell.object.layer))
    object.object = StartFrame(cell.object);
  if (layers.show != LayerShow::tinted) {
    DrawMapCell(canvas, gfx8, x, y, {terrain.terrain, object.object});
    return;
  }
  UseColour(canvas, LayerTint(cell.terrain.layer));
  DrawMapCell(canvas, gfx8, x, y, terrain);
  UseColour(canvas, LayerTint(cell.object.layer));
  DrawMapCell(canvas, gfx8, x, y, object);
  UseColour(canvas, kWhite);
}

void DrawCells(SoftwareCanvas& canvas, const levels::LevelDocument& document, const Sheet& gfx8,
               const EditorViewLayers& layers, CellSpan columns, CellSpan rows) {
  // The legend gives the cell that each character of the rows stands for, and is built once per
  // frame. A character without an entry draws nothing, so the black of the map shows there.
  const auto legend = levels::LegendOf(document);
  UseColour(canvas, kWhite);
  for (int y = rows.first; y < rows.end; ++y) {
    const std::u32string& row = document.rows[y].cells;
    for (int x = columns.first; x < columns.end; ++x) {
      const auto entry = legend.find(row[x]);
      if (entry != legend.end()) DrawCell(canvas, gfx8, x, y, entry->second, layers);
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
  // The end is included so that the last cell gets its far edge too. The limit to the map's width
  // matters for an empty span past the map: with first = end = 31 and a width of 20, no line is
  // drawn.
  for (int x = columns.first; x <= std::min(columns.end, document.Width()); ++x)
    canvas.FillRect(static_cast<float>(x * kCellSize), top, line, height);
  for (int y = rows.first; y <= std::min(rows.end, document.Height()); ++y)
    canvas.FillRect(left, static_cast<float>(y * kCellSize), width, line);
}

// A frame `thick` wide around the cells from [x0, y0] to [x1, y1] (either order), `out`
// outside their edges.
void DrawFrame(SoftwareCanvas& canvas, editor::CellRect cells, float out, float thick) {
  // Taking the smaller corner and the absolute difference lets a drag go in either direction. From
  // x0 = 3 to x1 = 1, the frame starts at column 1 and is 2 + 1 = 3 cells wide. The width grows by
  // twice out, because the frame extends on both sides.
  const auto x = static_cast<float>(std::min(cells.x0, cells.x1) * kCellSize) - out;
  const auto y = static_cast<float>(std::min(cells.y0, cells.y1) * kCellSize) - out;
  const auto w = static_cast<float>((std::abs(cells.x1 - cells.x0) + 1) * kCellSize) + 2 * out;
  const auto h = static_cast<float>((std::abs(cells.y1 - cells.y0) + 1) * kCellSize) + 2 * out;
  canvas.FillRect(x, y, w, thick);
  canvas.FillRect(x, y + h - thick, w, thick);
  canvas.FillRect(x, y, thick, h);
  canvas.FillRect(x + w - thick, y, thick, h);
}

editor::CellRect CellOnly(levels::CellPosition cell) { return {cell.x, cell.y, cell.x, cell.y}; }

// `line` is one screen pixel in map pixels.
void DrawMarks(SoftwareCanvas& canvas, const EditorViewMarks& marks, float line) {
  // The marks are painted from least to most immediate, so the pointer's frame lies over the
  // others. A null findings list is skipped, as is a finding that names no cell.
  if (marks.findings)
    for (const editor::Finding& finding : *marks.findings) {
      if (!finding.cell) continue;
      UseColour(canvas, finding.severity == Severity::error ? kFindingError : kFindingWarning);
      DrawFrame(canvas, CellOnly(*finding.cell), line, 2 * line);
    }
  if (marks.shown) {
    UseColour(canvas, kWhite);
    // This frame covers the band from 3 to 1 lines outside the cell, while a finding's frame
    // reaches from 1 line outside to 1 inside. Both can therefore be seen around the same cell.
    DrawFrame(canvas, CellOnly(*marks.shown), 3 * line, 2 * line);
  }
  if (marks.selection) {
    UseColour(canvas, kWhite);
    DrawFrame(canvas, *marks.selection, 0, 2 * line);
  }
  if (marks.pointer) {
    UseColour(canvas, kPointer);
    DrawFrame(canvas, *marks.pointer, 0, 2 * line);
  }
}

}  // namespace

bool EditorViewLayers::Hidden(int layer) const {
  // In this mode the hidden flags are not consulted, so the paint layer shows even if it has been
  // hidden.
  if (show == LayerShow::alone) return layer != paintLayer;
  return layer >= 0 && layer < static_cast<int>(hidden.size()) && hidden[layer];
}

void DrawEditorView(SoftwareCanvas& canvas, const levels::LevelDocument& document,
                    const Sheet& gfx8, const EditorViewPlace& place, const EditorViewLayers& layers,
                    const EditorViewMarks& marks) {
  // A zoom below 1 is raised to 1, which keeps the divisions here and the one for line from
  // dividing by zero.
  const int zoom = std::max(1, place.zoom);
  const int width = kWindowWidth / zoom;
  const int height = kWindowHeight / zoom;
  canvas.SetCanvasSize(width, height);
  canvas.SetAlphaBlending();
  // The backdrop is placed in canvas coordinates, so an origin left from an earlier frame's scroll
  // must be cleared first.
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
  DrawCells(canvas, document, gfx8, layers, columns, rows);
  // Dividing by the zoom keeps lines equally thin on screen: at zoom 4 a line is 0.25 map pixels
  // wide.
  const float line = 1.0f / static_cast<float>(zoom);
  if (place.grid) DrawGrid(canvas, document, line, columns, rows);
  DrawMarks(canvas, marks, line);
  UseColour(canvas, kWhite);
}

}  // namespace scamper
