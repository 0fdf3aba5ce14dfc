#include "editor/edit_step.hpp"

#include <algorithm>

namespace scamper::editor {
namespace {

void Set(levels::LevelDocument& document, const CellRun& run, char32_t key) {
  auto first = document.rows[run.y].cells.begin() + run.x;
  std::fill(first, first + run.count, key);
}

}  // namespace

void Undo(levels::LevelDocument& document, const EditStep& step) {
  if (step.rowsBefore) document.rows = *step.rowsBefore;
  for (auto run = step.runs.rbegin(); run != step.runs.rend(); ++run)
    Set(document, *run, run->before);
  for (const auto& [y, text] : step.rowTexts) document.rows[y].written = text;
  if (step.linesBefore) document.lines = *step.linesBefore;
}

void Redo(levels::LevelDocument& document, const EditStep& step) {
  if (step.linesAfter) document.lines = *step.linesAfter;
  if (step.rowsAfter) document.rows = *step.rowsAfter;
  for (const CellRun& run : step.runs) {
    Set(document, run, run.after);
    document.rows[run.y].written.reset();
  }
}

}  // namespace scamper::editor
