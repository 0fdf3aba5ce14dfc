#pragma once
// One undoable step of the editor: what a stroke changed in the level document, kept as
// the characters of the cells it changed and the lines it rewrote, so that undoing it
// gives back the document's exact bytes and its memory follows the cells changed.

#include <optional>
#include <string>
#include <vector>

#include "level/level_document.hpp"

namespace scamper::editor {

struct CellChange {
  int x = 0;
  int y = 0;
  char32_t before = 0;
  char32_t after = 0;
};

struct EditStep {
  std::vector<CellChange> cells;
  // Rows first changed by this step, with the text they had been read as (a row's text
  // is dropped when it changes and comes back when the change is undone).
  std::vector<std::pair<int, std::optional<std::string>>> rowTexts;
  // The lines before the map, when the step rewrote any (a new legend entry, a layer).
  std::optional<std::vector<levels::TextLine>> linesBefore;
  std::optional<std::vector<levels::TextLine>> linesAfter;
  // The whole map, for a step that changed its size.
  std::optional<std::vector<levels::MapRow>> rowsBefore;
  std::optional<std::vector<levels::MapRow>> rowsAfter;

  bool Empty() const { return cells.empty() && !linesBefore && !rowsBefore; }
};

void Undo(levels::LevelDocument& document, const EditStep& step);
void Redo(levels::LevelDocument& document, const EditStep& step);

}  // namespace scamper::editor
