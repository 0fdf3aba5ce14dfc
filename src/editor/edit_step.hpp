#pragma once
// One undoable step of the editor: what a stroke changed in the level document, kept as
// the characters of the cells it changed (in runs) and the lines it rewrote, so that undoing it
// gives back the document's exact bytes and its memory follows the cells changed.

#include <optional>
#include <string>
#include <vector>

#include "level/level_document.hpp"
#include "level/level_edits.hpp"

namespace scamper::editor {

// Cells [x, x + count) of row y, each changed from `before` to `after`: a stroke over a
// stretch of alike cells (a fill, a rectangle) keeps one run a row.
struct CellRun {
  int x = 0;
  int y = 0;
  int count = 1;
  char32_t before = 0;
  char32_t after = 0;
};

// A change of the map's size: the margins, and what undoing it needs beside them, the
// cells it cut off and the texts of the rows it rewrote (no copy of the whole map).
struct MapResize {
  levels::Margins grow;
  levels::Cell fill;  // what new cells hold
  // Rows cut off at the top and bottom, by their index before the change.
  std::vector<std::pair<int, levels::MapRow>> cutRows;
  // For the other rows, when columns changed: the cells cut off on the left and on the
  // right, and the text the row had been read as.
  struct KeptRow {
    std::u32string left;
    std::u32string right;
    std::optional<std::string> written;
  };
  std::vector<KeptRow> keptRows;  // by index before the change, from the first one kept
};

struct EditStep {
  std::vector<CellRun> runs;
  // Rows first changed by this step, with the text they had been read as (a row's text
  // is dropped when it changes and comes back when the change is undone).
  std::vector<std::pair<int, std::optional<std::string>>> rowTexts;
  // The lines before the map, when the step rewrote any (a new legend entry, a layer).
  std::optional<std::vector<levels::TextLine>> linesBefore;
  std::optional<std::vector<levels::TextLine>> linesAfter;
  // A change of the map's size.
  std::optional<MapResize> resize;

  bool Empty() const { return runs.empty() && !linesBefore && !resize; }
};

// Grows or shrinks the map (levels::Resize), keeping what undoing it needs; none, and
// nothing changed, when the map would have no cells or the legend no character for `fill`.
std::optional<MapResize> ResizeMap(levels::LevelDocument& document, const levels::Margins& grow,
                                   const levels::Cell& fill);

// Adds `later`, a step made right after `step`, to it: undoing the sum undoes both.
// Neither may change the map's size.
void Append(EditStep& step, EditStep later);

void Undo(levels::LevelDocument& document, const EditStep& step);
void Redo(levels::LevelDocument& document, const EditStep& step);

}  // namespace scamper::editor
