/*
 * Takes a recorded step out of the document or puts it in again, by copying the step's saved
 * characters, texts and lines over the current ones.
 */
#include "editor/edit_step.hpp"

namespace scamper::editor {

void Undo(levels::LevelDocument& document, const EditStep& step) {
  if (step.rowsBefore) document.rows = *step.rowsBefore;
  // Goes backwards, so that a cell listed twice would end with its oldest character.
  for (auto change = step.cells.rbegin(); change != step.cells.rend(); ++change)
    document.rows[change->y].cells[change->x] = change->before;
  for (const auto& [y, text] : step.rowTexts) document.rows[y].written = text;
  if (step.linesBefore) document.lines = *step.linesBefore;
}

void Redo(levels::LevelDocument& document, const EditStep& step) {
  if (step.linesAfter) document.lines = *step.linesAfter;
  if (step.rowsAfter) document.rows = *step.rowsAfter;
  for (const CellChange& change : step.cells) {
    document.rows[change.y].cells[change.x] = change.after;
    // The text the row was read as no longer matches its cells.
    document.rows[change.y].written.reset();
  }
}

}  // namespace scamper::editor
