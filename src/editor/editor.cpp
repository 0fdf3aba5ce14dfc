#include "editor/editor.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "world/level_codec.hpp"
#include "world/map_loader.hpp"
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

std::vector<std::pair<int, int>> CellsOf(const CellRect& rect) {
  std::vector<std::pair<int, int>> cells;
  for (int y = rect.y0; y <= rect.y1; ++y)
    for (int x = rect.x0; x <= rect.x1; ++x) cells.emplace_back(x, y);
  return cells;
}

std::optional<char32_t> KeyOf(const std::map<char32_t, Cell>& legend, const Cell& cell) {
  for (const auto& [key, value] : legend)
    if (value == cell) return key;
  return std::nullopt;
}

struct CellLess {
  static auto Tied(const Cell& cell) {
    return std::tie(cell.terrain.tile, cell.terrain.layer, cell.objectFlag, cell.object.tile,
                    cell.object.layer);
  }
  bool operator()(const Cell& a, const Cell& b) const { return Tied(a) < Tied(b); }
};

// Writes cells into the document as one step: the character for each wanted cell (a new
// legend entry when none stands for it yet), and the cells changed with their rows' texts.
class StepWriter {
 public:
  explicit StepWriter(LevelDocument& document)
      : document_(document),
        legend_(levels::LegendOf(document)),
        rowTaken_(static_cast<std::size_t>(document.Height()), false) {}

  const Cell& CellOf(char32_t key) const { return legend_.at(key); }

  // The character for `wanted`; none when the legend has no character left.
  std::optional<char32_t> KeyFor(const Cell& wanted) {
    if (last_ && last_->first == wanted) return last_->second;  // runs of alike cells
    if (auto known = keys_.find(wanted); known != keys_.end()) {
      last_ = *known;
      return known->second;
    }
    auto key = KeyOf(legend_, wanted);
    if (!key) key = NewKey(wanted);
    if (key) keys_.emplace(wanted, *key);
    if (key) last_.emplace(wanted, *key);
    return key;
  }

  void Write(int x, int y, char32_t after) {
    const char32_t before = document_.rows[y].cells[x];
    if (after != before) WriteRun(x, y, 1, before, after);
  }

  // Changes `count` cells from [x, y] on, each of them `before` now, to `after`.
  void WriteRun(int x, int y, int count, char32_t before, char32_t after) {
    levels::MapRow& row = document_.rows[y];
    if (!rowTaken_[y]) {
      rowTaken_[y] = true;
      step_.rowTexts.emplace_back(y, std::move(row.written));
    }
    std::fill_n(row.cells.begin() + x, count, after);
    row.written.reset();
    auto& runs = step_.runs;
    if (!runs.empty() && runs.back().y == y && runs.back().x + runs.back().count == x &&
        runs.back().before == before && runs.back().after == after) {
      runs.back().count += count;
    } else {
      runs.push_back({x, y, count, before, after});
    }
  }

  // Keeps the lines before the map as they are now, for a step that rewrites them.
  void KeepLines() {
    if (!step_.linesBefore) step_.linesBefore = document_.lines;
  }

  EditStep Finish() {
    if (step_.linesBefore) step_.linesAfter = document_.lines;
    return std::move(step_);
  }

  void Abandon() { editor::Undo(document_, step_); }

 private:
  // Adds a legend entry for `wanted` (through a cell of the map, put back at once).
  std::optional<char32_t> NewKey(const Cell& wanted) {
    KeepLines();
    levels::MapRow& row = document_.rows.front();
    const char32_t kept = row.cells.front();
    const std::optional<std::string> text = row.written;
    if (!levels::SetCell(document_, 0, 0, wanted)) return std::nullopt;
    const char32_t key = row.cells.front();
    row.cells.front() = kept;
    row.written = text;
    legend_ = levels::LegendOf(document_);
    return key;
  }

  LevelDocument& document_;
  std::map<char32_t, Cell> legend_;
  std::map<Cell, char32_t, CellLess> keys_;
  std::optional<std::pair<Cell, char32_t>> last_;
  std::vector<bool> rowTaken_;
  EditStep step_;
};

constexpr const char* kLegendFull = "the legend has no character left for a new kind of cell";

// Changes each cell to change(cell) through `writer`. The new cells are looked up once per
// distinct character, so a stroke over a million alike cells costs one lookup. False when
// the legend ran out of characters.
template <typename Change>
bool Rewrite(LevelDocument& document, StepWriter& writer,
             const std::vector<std::pair<int, int>>& cells, Change change) {
  std::map<char32_t, char32_t> keys;       // old character -> new one
  char32_t lastBefore = 0, lastAfter = 0;  // most strokes meet one kind of cell
  bool hasLast = false;
  for (const auto& [x, y] : cells) {
    const char32_t before = document.rows[y].cells[x];
    if (!hasLast || before != lastBefore) {
      auto known = keys.find(before);
      if (known == keys.end()) {
        const auto key = writer.KeyFor(change(writer.CellOf(before)));
        if (!key) return false;
        known = keys.emplace(before, *key).first;
      }
      lastBefore = before;
      lastAfter = known->second;
      hasLast = true;
    }
    writer.Write(x, y, lastAfter);
  }
  return true;
}

// Changes the 4-connected cells that are `same`, from [x, y] on, to `after` (not `same`),
// a row's stretch at a time: a cell changed is no longer `same`, so none is met twice.
void FloodRows(LevelDocument& document, StepWriter& writer, int x, int y, char32_t same,
               char32_t after) {
  const int height = document.Height();
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [seedX, seedY] = seeds.back();
    seeds.pop_back();
    const std::u32string& row = document.rows[seedY].cells;
    if (row[seedX] != same) continue;
    int left = seedX, right = seedX;
    while (left > 0 && row[left - 1] == same) --left;
    while (right + 1 < static_cast<int>(row.size()) && row[right + 1] == same) ++right;
    writer.WriteRun(left, seedY, right - left + 1, same, after);
    for (const int nextY : {seedY - 1, seedY + 1}) {
      if (nextY < 0 || nextY >= height) continue;
      const std::u32string& next = document.rows[nextY].cells;
      for (int nextX = left; nextX <= right; ++nextX)
        if (next[nextX] == same && (nextX == left || next[nextX - 1] != same))
          seeds.emplace_back(nextX, nextY);
    }
  }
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

Editor::Editor(LevelDocument document, std::uint64_t cellLimit)
    : document_(std::move(document)), cellLimit_(cellLimit) {}

std::optional<std::string> Editor::CheckCell(int x, int y) const {
  if (document_.Contains(x, y)) return std::nullopt;
  return CellName(x, y) + " is outside the map (" + std::to_string(document_.Width()) + " x " +
         std::to_string(document_.Height()) + ")";
}

std::optional<std::string> Editor::CheckRect(CellRect& rect) const {
  if (rect.x0 > rect.x1) std::swap(rect.x0, rect.x1);
  if (rect.y0 > rect.y1) std::swap(rect.y0, rect.y1);
  if (auto problem = CheckCell(rect.x0, rect.y0)) return problem;
  return CheckCell(rect.x1, rect.y1);
}

std::optional<std::string> Editor::CheckLayer(int layer) const {
  const int count = static_cast<int>(levels::LayersOf(document_).size());
  if (layer >= 0 && layer <= count && (layer == 0 || layer < count)) return std::nullopt;
  return "layer " + std::to_string(layer) + " is not declared (the level has " +
         std::to_string(count) + ")";
}

template <typename Change>
std::optional<std::string> Editor::Stroke(const std::vector<std::pair<int, int>>& cells,
                                          Change change) {
  StepWriter writer(document_);
  if (!Rewrite(document_, writer, cells, change)) {
    writer.Abandon();
    return kLegendFull;
  }
  Commit(writer.Finish());
  return std::nullopt;
}

// Puts each cell where it says, as one step.
std::optional<std::string> Editor::Place(const std::vector<Placed>& cells) {
  StepWriter writer(document_);
  for (const Placed& placed : cells) {
    const auto key = writer.KeyFor(placed.cell);
    if (!key) {
      writer.Abandon();
      return kLegendFull;
    }
    writer.Write(placed.x, placed.y, *key);
  }
  Commit(writer.Finish());
  return std::nullopt;
}

void Editor::Commit(EditStep step) {
  if (step.Empty()) return;
  history_.resize(done_);
  if (saved_ > done_) saved_ = SIZE_MAX;
  history_.push_back(std::move(step));
  ++done_;
  ++revision_;
}

std::optional<std::string> Editor::Paint(int x, int y, int tile) {
  return PaintRect({x, y, x, y}, tile);
}

std::optional<std::string> Editor::PaintRect(CellRect rect, int tile) {
  if (auto problem = CheckRect(rect)) return problem;
  const int layer = IsTerrainTile(tile) && tile == Tiles::openAir ? 0 : paintLayer_;
  return Stroke(CellsOf(rect), [&](const Cell& cell) { return WithTile(cell, tile, layer); });
}

std::optional<std::string> Editor::Fill(int x, int y, int tile) {
  if (auto problem = CheckCell(x, y)) return problem;
  const int layer = tile == Tiles::openAir ? 0 : paintLayer_;
  const char32_t same = document_.rows[y].cells[x];
  StepWriter writer(document_);
  const auto after = writer.KeyFor(WithTile(writer.CellOf(same), tile, layer));
  if (!after) {
    writer.Abandon();
    return kLegendFull;
  }
  if (*after != same) FloodRows(document_, writer, x, y, same, *after);
  Commit(writer.Finish());
  return std::nullopt;
}

std::optional<std::string> Editor::Erase(int x, int y) { return EraseRect({x, y, x, y}); }

std::optional<std::string> Editor::EraseRect(CellRect rect) {
  if (auto problem = CheckRect(rect)) return problem;
  return Stroke(CellsOf(rect), [](const Cell&) { return EmptyCell(); });
}

std::optional<std::string> Editor::MoveToLayer(CellRect rect, int layer) {
  if (auto problem = CheckRect(rect)) return problem;
  if (auto problem = CheckLayer(layer)) return problem;
  return Stroke(CellsOf(rect), [layer](Cell cell) {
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

std::variant<Clipboard, std::string> Editor::Copy(CellRect rect) const {
  if (auto problem = CheckRect(rect)) return *problem;
  Clipboard clipboard;
  clipboard.width = rect.x1 - rect.x0 + 1;
  clipboard.height = rect.y1 - rect.y0 + 1;
  clipboard.cells.reserve(static_cast<std::size_t>(clipboard.width) * clipboard.height);
  const auto legend = levels::LegendOf(document_);
  for (int y = rect.y0; y <= rect.y1; ++y) {
    const std::u32string& row = document_.rows[y].cells;
    auto entry = legend.find(row[rect.x0]);
    for (int x = rect.x0; x <= rect.x1; ++x) {
      if (entry->first != row[x]) entry = legend.find(row[x]);
      clipboard.cells.push_back(entry->second);
    }
  }
  return clipboard;
}

std::optional<std::string> Editor::Paste(const Clipboard& clipboard, int x, int y) {
  if (clipboard.Empty()) return std::string("nothing has been copied");
  for (const Cell& cell : clipboard.cells) {
    if (auto problem = CheckLayer(cell.terrain.layer)) return "the copied cells: " + *problem;
    if (cell.HasObject())
      if (auto problem = CheckLayer(cell.object.layer)) return "the copied cells: " + *problem;
  }
  // The clipboard's columns and rows that land inside the map.
  const long long left = std::max(0LL, -1LL * x), top = std::max(0LL, -1LL * y);
  const long long right = std::min(0LL + clipboard.width, 0LL + document_.Width() - x);
  const long long bottom = std::min(0LL + clipboard.height, 0LL + document_.Height() - y);
  if (left >= right || top >= bottom) return CellName(x, y) + ": the paste falls outside the map";
  std::vector<Placed> placed;
  for (auto cy = static_cast<int>(top); cy < bottom; ++cy)
    for (auto cx = static_cast<int>(left); cx < right; ++cx)
      placed.push_back({x + cx, y + cy, clipboard.At(cx, cy)});
  return Place(placed);
}

std::optional<std::string> Editor::MoveRegion(CellRect rect, int dx, int dy) {
  if (auto problem = CheckRect(rect)) return problem;
  const Clipboard clipboard = std::get<Clipboard>(Copy(rect));
  const bool staysInside = 0LL + rect.x0 + dx >= 0 && 0LL + rect.y0 + dy >= 0 &&
                           0LL + rect.x1 + dx < document_.Width() &&
                           0LL + rect.y1 + dy < document_.Height();
  if (!staysInside)
    return "moved by [" + std::to_string(dx) + ", " + std::to_string(dy) +
           "], the cells would leave the map";
  const CellRect to{rect.x0 + dx, rect.y0 + dy, rect.x1 + dx, rect.y1 + dy};
  auto inside = [](const CellRect& r, int x, int y) {
    return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
  };
  std::vector<Placed> placed;
  for (const auto& [x, y] : CellsOf(rect))
    if (!inside(to, x, y)) placed.push_back({x, y, EmptyCell()});
  for (const auto& [x, y] : CellsOf(to))
    placed.push_back({x, y, clipboard.At(x - to.x0, y - to.y0)});
  return Place(placed);
}

// The layer's tiles go with it (terrain becomes empty, objects are taken away): moving
// them to another layer first keeps them. Layer 0, the level's base, stays.
std::optional<std::string> Editor::RemoveLayer(int layer) {
  const int count = static_cast<int>(levels::LayersOf(document_).size());
  if (layer == 0) return std::string("layer 0 holds the level's base tiles and cannot be removed");
  if (layer < 0 || layer >= count) return CheckLayer(layer);
  auto onLayer = [layer](const Cell& cell) {
    return cell.terrain.layer == layer || (cell.HasObject() && cell.object.layer == layer);
  };
  const auto legend = levels::LegendOf(document_);
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < document_.Height(); ++y) {
    const std::u32string& row = document_.rows[y].cells;
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (onLayer(legend.at(row[x]))) cells.emplace_back(x, y);
  }
  StepWriter writer(document_);
  writer.KeepLines();
  const bool written = Rewrite(document_, writer, cells, [layer](Cell cell) {
    if (cell.terrain.layer == layer) cell.terrain = EmptyCell().terrain;
    if (cell.HasObject() && cell.object.layer == layer) {
      cell.objectFlag = 0;
      cell.object = levels::TilePart{};
    }
    return cell;
  });
  if (!written) {
    writer.Abandon();
    return kLegendFull;
  }
  // No cell uses the legend entries on the layer any more: they go too.
  std::erase_if(document_.lines, [&](const levels::TextLine& line) {
    return line.kind == levels::TextLine::Kind::legendEntry && onLayer(line.cell);
  });
  if (auto problem = levels::RemoveLayer(document_, layer)) {
    writer.Abandon();
    return problem;
  }
  Commit(writer.Finish());
  if (paintLayer_ == layer) paintLayer_ = 0;
  if (paintLayer_ > layer) --paintLayer_;
  return std::nullopt;
}

std::optional<std::string> Editor::Resize(const levels::Margins& grow) {
  const long long width = 0LL + document_.Width() + grow.left + grow.right;
  const long long height = 0LL + document_.Height() + grow.top + grow.bottom;
  if (width < 1 || height < 1) return std::string("the map would have no cells left");
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  const auto layers = static_cast<std::int32_t>(levels::LayersOf(document_).size());
  if (width > INT32_MAX || height > INT32_MAX ||
      MapBytesNeeded({static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                      std::max(layers, 1)}) > kMapBudgetBytes)
    return "a map of " + size + " cells is larger than the game takes";
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > cellLimit_)
    return "a map of " + size + " cells is more than the " + std::to_string(cellLimit_) +
           " this editor takes";
  EditStep step;
  step.linesBefore = document_.lines;
  step.rowsBefore = document_.rows;
  levels::Resize(document_, grow, EmptyCell());
  step.linesAfter = document_.lines;
  step.rowsAfter = document_.rows;
  Commit(std::move(step));
  return std::nullopt;
}

Cell Editor::Pick(int x, int y) const { return levels::CellAt(document_, x, y); }

bool Editor::Undo() {
  if (!CanUndo()) return false;
  editor::Undo(document_, history_[--done_]);
  ++revision_;
  return true;
}

bool Editor::Redo() {
  if (!CanRedo()) return false;
  editor::Redo(document_, history_[done_++]);
  ++revision_;
  return true;
}

}  // namespace scamper::editor
