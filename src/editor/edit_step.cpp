#include "editor/edit_step.hpp"

#include <algorithm>

namespace scamper::editor {
namespace {

void Set(levels::LevelDocument& document, const CellRun& run, char32_t key) {
  auto first = document.rows[run.y].cells.begin() + run.x;
  std::fill(first, first + run.count, key);
}

// The map as it was before `resize`, from the map after it and what the step kept.
void UndoResize(levels::LevelDocument& document, const MapResize& resize) {
  const levels::Margins& grow = resize.grow;
  const int oldHeight = document.Height() - grow.top - grow.bottom;
  const int oldWidth = document.Width() - grow.left - grow.right;
  const bool sameColumns = grow.left == 0 && grow.right == 0;
  std::vector<levels::MapRow> rows(static_cast<std::size_t>(oldHeight));
  for (const auto& [y, row] : resize.cutRows) rows[y] = row;
  const int firstKept = std::max(0, -grow.top);
  for (int y = firstKept; y < oldHeight && y + grow.top < document.Height(); ++y) {
    levels::MapRow& now = document.rows[y + grow.top];
    if (sameColumns) {
      rows[y] = std::move(now);
      continue;
    }
    const MapResize::KeptRow& kept = resize.keptRows[y - firstKept];
    const int keptColumns = oldWidth - static_cast<int>(kept.left.size() + kept.right.size());
    rows[y].cells = kept.left + now.cells.substr(std::max(0, grow.left), keptColumns) + kept.right;
    rows[y].written = kept.written;
  }
  document.rows = std::move(rows);
}

}  // namespace

std::optional<MapResize> ResizeMap(levels::LevelDocument& document, const levels::Margins& grow,
                                   const levels::Cell& fill) {
  MapResize resize{grow, fill, {}, {}};
  const int width = document.Width(), height = document.Height();
  const int cutLeft = std::max(0, -grow.left), cutRight = std::max(0, -grow.right);
  for (int y = 0; y < height; ++y) {
    levels::MapRow& row = document.rows[y];
    if (y < -grow.top || y >= height + grow.bottom) {
      resize.cutRows.emplace_back(y, row);
    } else if (grow.left != 0 || grow.right != 0) {
      // The columns cut on the left, and those on the right that the left did not take
      // (a cut of more columns than the map has keeps the whole row on the left).
      const int leftEnd = std::min(cutLeft, width);
      const int rightBegin = std::max(width - cutRight, leftEnd);
      resize.keptRows.push_back(
          {row.cells.substr(0, leftEnd), row.cells.substr(rightBegin), row.written});
    }
  }
  if (!levels::Resize(document, grow, fill)) return std::nullopt;
  return resize;
}

void Append(EditStep& step, EditStep later) {
  step.runs.insert(step.runs.end(), later.runs.begin(), later.runs.end());
  // A row's text is the one it had before the first of the two changed it.
  for (auto& [y, text] : later.rowTexts) {
    const bool known = std::any_of(step.rowTexts.begin(), step.rowTexts.end(),
                                   [y = y](const auto& row) { return row.first == y; });
    if (!known) step.rowTexts.emplace_back(y, std::move(text));
  }
  if (!step.linesBefore) step.linesBefore = std::move(later.linesBefore);
  if (later.linesAfter) step.linesAfter = std::move(later.linesAfter);
}

void Undo(levels::LevelDocument& document, const EditStep& step) {
  if (step.resize) UndoResize(document, *step.resize);
  for (auto run = step.runs.rbegin(); run != step.runs.rend(); ++run)
    Set(document, *run, run->before);
  for (const auto& [y, text] : step.rowTexts) document.rows[y].written = text;
  if (step.linesBefore) document.lines = *step.linesBefore;
}

void Redo(levels::LevelDocument& document, const EditStep& step) {
  if (step.linesAfter) document.lines = *step.linesAfter;
  if (step.resize) {
    levels::Resize(document, step.resize->grow, step.resize->fill);
    return;
  }
  for (const CellRun& run : step.runs) {
    Set(document, run, run.after);
    document.rows[run.y].written.reset();
  }
}

}  // namespace scamper::editor
