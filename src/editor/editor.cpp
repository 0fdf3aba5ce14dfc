/*
 * Changes a level document in undoable steps. Painting, filling, erasing and moving to a layer
 * each build a list of cells and a function from old cell to new one, and Stroke carries them out;
 * changes to layers and size copy the lines or rows themselves. Finished steps go through Commit
 * into history_, where done_ counts those now in effect: Undo lowers it and Redo raises it. An
 * operation that is refused returns a message and adds no step.
 */
#include "editor/editor.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "world/tile_catalogue.hpp"

namespace scamper::editor {

using levels::Cell;
using levels::LevelDocument;

namespace {

Cell EmptyCell() {
  Cell cell;
  cell.terrain.tile = Tiles::openAir;
  return cell;
}

// A terrain tile replaces the terrain and leaves the object, and the other way round. An object
// flag already set is kept; only a cell that had no object gets the flag 1. The tile has to fit a
// byte, as the cast keeps just the low eight bits.
Cell WithTile(Cell cell, int tile, int layer) {
  const levels::TilePart part{static_cast<std::uint8_t>(tile), layer};
  if (IsTerrainTile(tile)) {
    cell.terrain = part;
  } else {
    if (!cell.HasObject()) cell.objectFlag = 1;
    cell.object = part;
  }
  return cell;
}

std::string CellName(int x, int y) {
  return "cell [" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// Lists the cells row by row, corners included. The corners have to be in order, as CheckRect
// leaves them: with x0 greater than x1 the list would be empty.
std::vector<std::pair<int, int>> CellsOf(const CellRect& rect) {
  std::vector<std::pair<int, int>> cells;
  for (int y = rect.y0; y <= rect.y1; ++y)
    for (int x = rect.x0; x <= rect.x1; ++x) cells.emplace_back(x, y);
  return cells;
}

// Compares whole cells, so a tile on another layer needs another character. If several characters
// mean the same cell, the lowest one is taken.
std::optional<char32_t> KeyOf(const std::map<char32_t, Cell>& legend, const Cell& cell) {
  for (const auto& [key, value] : legend)
    if (value == cell) return key;
  return std::nullopt;
}

}  // namespace

bool IsTerrainTile(int tile) {
  switch (KindOf(tile)) {
    case TileKind::solid:
    case TileKind::scenery:
    case TileKind::frameZero:
      return true;
    default:
      return false;
  }
}

Editor::Editor(LevelDocument document) : document_(std::move(document)) {}

std::optional<std::string> Editor::CheckCell(int x, int y) const {
  if (document_.Contains(x, y)) return std::nullopt;
  return CellName(x, y) + " is outside the map (" + std::to_string(document_.Width()) + " x " +
         std::to_string(document_.Height()) + ")";
}

// Puts the caller's corners in order as well: {5, 2, 3, 4} becomes {3, 2, 5, 4}, which CellsOf
// relies on. The map is a rectangle, so if two opposite corners are inside, all the cells between
// are too.
std::optional<std::string> Editor::CheckRect(CellRect& rect) const {
  if (rect.x0 > rect.x1) std::swap(rect.x0, rect.x1);
  if (rect.y0 > rect.y1) std::swap(rect.y0, rect.y1);
  if (auto problem = CheckCell(rect.x0, rect.y0)) return problem;
  return CheckCell(rect.x1, rect.y1);
}

std::optional<std::string> Editor::CheckLayer(int layer) const {
  const int count = static_cast<int>(levels::LayersOf(document_).size());
  // With 3 layers declared, 0 to 2 pass and 3 is refused. Layer 0 passes even when the level
  // declares none.
  if (layer >= 0 && layer <= count && (layer == 0 || layer < count)) return std::nullopt;
  return "layer " + std::to_string(layer) + " is not declared (the level has " +
         std::to_string(count) + ")";
}

// Changes each cell to change(cell), as one step. The new cells are looked up once per
// distinct character, so a stroke over a million alike cells costs one lookup.
template <typename Change>
std::optional<std::string> Editor::Stroke(const std::vector<std::pair<int, int>>& cells,
                                          Change change) {
  EditStep step;
  auto legend = levels::LegendOf(document_);
  std::map<char32_t, char32_t> keys;  // old character -> new one
  // Each row's text is put in the step once, at its first change; by the second change it has
  // already been dropped.
  std::vector<bool> rowTaken(static_cast<std::size_t>(document_.Height()), false);
  step.cells.reserve(cells.size());
  char32_t lastBefore = 0, lastAfter = 0;  // most strokes meet one kind of cell
  bool hasLast = false;
  for (const auto& [x, y] : cells) {
    levels::MapRow& row = document_.rows[y];
    const char32_t before = row.cells[x];
    if (!hasLast || before != lastBefore) {
      auto known = keys.find(before);
      if (known == keys.end()) {
        const Cell wanted = change(legend.at(before));
        auto key = KeyOf(legend, wanted);
        if (!key) {
          // Copied before the stroke's first new legend entry and not again, so one undo removes
          // all the entries the stroke added.
          if (!step.linesBefore) step.linesBefore = document_.lines;
          const std::optional<std::string> text = row.written;
          if (!levels::SetCell(document_, x, y, wanted)) {
            // Takes back the cells and legend entries this stroke has changed so far; the step is
            // then dropped without reaching the history.
            editor::Undo(document_, step);
            return "the legend has no character left for a new kind of cell";
          }
          key = row.cells[x];
          // SetCell was called to get a character for the new kind of cell, but it also changed
          // this cell. The cell and its row's text are put back, so that the code below records
          // the change like any other.
          row.cells[x] = before;
          row.written = text;
          // Read again so that another old character leading to the same new cell finds this entry
          // and does not use up a second one.
          legend = levels::LegendOf(document_);
        }
        known = keys.emplace(before, *key).first;
      }
      lastBefore = before;
      lastAfter = known->second;
      hasLast = true;
    }
    const char32_t after = lastAfter;
    // Cells that already are as wanted are not recorded, so a stroke that changes nothing gives an
    // empty step, which Commit ignores.
    if (after == before) continue;
    if (!rowTaken[y]) {
      rowTaken[y] = true;
      step.rowTexts.emplace_back(y, std::move(row.written));
    }
    row.cells[x] = after;
    // Needed also after the move above, because a moved-from optional still counts as holding a
    // value.
    row.written.reset();
    step.cells.push_back({x, y, before, after});
  }
  if (step.linesBefore) step.linesAfter = document_.lines;
  Commit(std::move(step));
  return std::nullopt;
}

// An empty step returns first, so it does not cost the user the steps that could be redone. A real
// one cuts them off. If the saved state was among them it can't be reached again: saved at 5,
// undone to 3, then edited, saved_ becomes SIZE_MAX, or the count would match it wrongly on
// returning to 5.
void Editor::Commit(EditStep step) {
  if (step.Empty()) return;
  history_.resize(done_);
  if (saved_ > done_) saved_ = SIZE_MAX;
  history_.push_back(std::move(step));
  ++done_;
}

std::optional<std::string> Editor::Paint(int x, int y, int tile) {
  return PaintRect({x, y, x, y}, tile);
}

std::optional<std::string> Editor::PaintRect(CellRect rect, int tile) {
  if (auto problem = CheckRect(rect)) return problem;
  // Open air goes on layer 0 whatever the current paint layer is.
  const int layer = IsTerrainTile(tile) && tile == Tiles::openAir ? 0 : paintLayer_;
  return Stroke(CellsOf(rect), [&](const Cell& cell) { return WithTile(cell, tile, layer); });
}

// Collects the cells joined to (x, y) by their sides that hold the same character, then paints
// them as one step. The search ends before Stroke changes a cell, so it compares old characters
// only. It keeps its own list of pending cells, so a large region does not deepen the call stack.
std::optional<std::string> Editor::Fill(int x, int y, int tile) {
  if (auto problem = CheckCell(x, y)) return problem;
  const int width = document_.Width();
  const int height = document_.Height();
  const char32_t same = document_.rows[y].cells[x];
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(width) * height, 0);
  std::vector<std::pair<int, int>> region;
  std::vector<std::pair<int, int>> pending{{x, y}};
  seen[static_cast<std::size_t>(y) * width + x] = 1;
  while (!pending.empty()) {
    const auto [cx, cy] = pending.back();
    pending.pop_back();
    region.emplace_back(cx, cy);
    const std::pair<int, int> next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (const auto& [nx, ny] : next) {
      if (!document_.Contains(nx, ny)) continue;
      const std::size_t index = static_cast<std::size_t>(ny) * width + nx;
      if (seen[index] || document_.rows[ny].cells[nx] != same) continue;
      // Marked when queued, not when visited; otherwise a cell with two neighbours in the region
      // could be queued twice and be listed twice for Stroke.
      seen[index] = 1;
      pending.emplace_back(nx, ny);
    }
  }
  const int layer = tile == Tiles::openAir ? 0 : paintLayer_;
  return Stroke(region, [&](const Cell& cell) { return WithTile(cell, tile, layer); });
}

std::optional<std::string> Editor::Erase(int x, int y) { return EraseRect({x, y, x, y}); }

// Clears terrain and object together, unlike painting open air, which leaves the object.
std::optional<std::string> Editor::EraseRect(CellRect rect) {
  if (auto problem = CheckRect(rect)) return problem;
  return Stroke(CellsOf(rect), [](const Cell&) { return EmptyCell(); });
}

std::optional<std::string> Editor::MoveToLayer(CellRect rect, int layer) {
  if (auto problem = CheckRect(rect)) return problem;
  if (auto problem = CheckLayer(layer)) return problem;
  return Stroke(CellsOf(rect), [layer](Cell cell) {
    // Open air keeps the layer it has, so moving a rectangle takes along only terrain that is
    // something else, and the objects.
    if (cell.terrain.tile != Tiles::openAir) cell.terrain.layer = layer;
    if (cell.HasObject()) cell.object.layer = layer;
    return cell;
  });
}

std::optional<std::string> Editor::AddLayer(levels::LayerRecord record) {
  EditStep step;
  step.linesBefore = document_.lines;
  levels::AddLayer(document_, record);
  step.linesAfter = document_.lines;
  Commit(std::move(step));
  return std::nullopt;
}

std::optional<std::string> Editor::SetLayer(int index, levels::LayerRecord record) {
  const int count = static_cast<int>(levels::LayersOf(document_).size());
  if (index < 0 || index >= count) return CheckLayer(index);
  EditStep step;
  step.linesBefore = document_.lines;
  levels::SetLayer(document_, index, record);
  step.linesAfter = document_.lines;
  Commit(std::move(step));
  return std::nullopt;
}

std::optional<std::string> Editor::Resize(const levels::Margins& grow) {
  EditStep step;
  step.linesBefore = document_.lines;
  // A resize shifts cells to other columns and rows, so the step keeps the whole map before and
  // after instead of single cells.
  step.rowsBefore = document_.rows;
  if (!levels::Resize(document_, grow, EmptyCell())) {
    step.linesBefore.reset();
    step.rowsBefore.reset();
    return "the map would have no cells left";
  }
  step.linesAfter = document_.lines;
  step.rowsAfter = document_.rows;
  Commit(std::move(step));
  return std::nullopt;
}

Cell Editor::Pick(int x, int y) const { return levels::CellAt(document_, x, y); }

bool Editor::Undo() {
  if (!CanUndo()) return false;
  // done_ is one past the last step in effect: at 3 this undoes history_[2] and leaves 2, and Redo
  // then takes history_[2] and returns to 3. The namespace is spelled out because plain Undo would
  // name this method.
  editor::Undo(document_, history_[--done_]);
  return true;
}

bool Editor::Redo() {
  if (!CanRedo()) return false;
  editor::Redo(document_, history_[done_++]);
  return true;
}

}  // namespace scamper::editor
