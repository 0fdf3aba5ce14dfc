/*
 * Edits a level document in place, line by line and row by row. Cell changes go through KeyFor,
 * which finds or adds the character for a cell, and the row then takes that character. Layer edits
 * keep the layer indexes running from 0 without gaps. A line or row whose value changes drops its
 * `written` bytes, while one that merely shifts position keeps them. Checks that can refuse an
 * edit come before the first change, so a refusal leaves the document as it was.
 */
#include "level/level_edits.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "level/legend.hpp"
#include "world/utf8.hpp"

namespace scamper::levels {
namespace {

using Kind = TextLine::Kind;

bool IsBlankLine(const TextLine& line) { return line.kind == Kind::blank; }

// The character that already stands for `cell`: the level's own entry first, else a
// default one the level does not redefine.
std::optional<char32_t> ExistingKey(const LevelDocument& document, const Cell& cell) {
  for (const TextLine& line : document.lines)
    if (line.kind == Kind::legendEntry && line.cell == cell) return line.key;
  const std::map<char32_t, Cell> legend = LegendOf(document);
  // The second test skips a default character that the document has given another meaning. The
  // lookup cannot miss, since LegendOf starts from these same default entries.
  for (const LegendEntry& entry : DefaultLegend())
    if (entry.cell == cell && legend.at(entry.key) == cell) return entry.key;
  return std::nullopt;
}

// Where a new legend entry goes: after the last entry, else after `legend`; a level with
// no legend gets its `legend` line before the blank lines that precede `map`.
std::size_t EntryPosition(LevelDocument& document) {
  std::vector<TextLine>& lines = document.lines;
  std::optional<std::size_t> after;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == Kind::legendEntry || lines[i].kind == Kind::legend) after = i + 1;
  if (after) return *after;
  // Needs the `map` line to be there and last. With the lines layer, blank, map, `at` goes from 2
  // back to 1, `legend` goes in at 1 and the entry's place is 2, ahead of the blank line.
  std::size_t at = lines.size() - 1;  // the `map` line
  while (at > 0 && IsBlankLine(lines[at - 1])) --at;
  TextLine legend;
  legend.kind = Kind::legend;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), legend);
  return at + 1;
}

// Reusing a character that already means `cell` keeps the legend from growing with each edit. The
// new entry has no `written` bytes, so it counts as a new line.
std::optional<char32_t> KeyFor(LevelDocument& document, const Cell& cell) {
  if (auto key = ExistingKey(document, cell)) return key;
  std::set<char32_t> taken;
  for (const TextLine& line : document.lines)
    if (line.kind == Kind::legendEntry) taken.insert(line.key);
  const auto key = KeyPool(std::move(taken)).Next();
  if (!key) return std::nullopt;
  TextLine entry;
  entry.kind = Kind::legendEntry;
  entry.key = *key;
  entry.cell = cell;
  // EntryPosition may itself insert a `legend` line, so it is called after a free character has
  // been found.
  const std::size_t at = EntryPosition(document);
  document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
  return key;
}

// The pointer goes into `document.lines`, so adding or removing lines makes it invalid.
TextLine* LayerLine(LevelDocument& document, int index) {
  for (TextLine& line : document.lines)
    if (line.kind == Kind::layer && line.layerIndex == index) return &line;
  return nullptr;
}

// Why layer `index` cannot go, if something puts a tile on it.
std::optional<std::string> UserOf(const LevelDocument& document, int index) {
  for (std::size_t i = 0; i < document.lines.size(); ++i) {
    const TextLine& line = document.lines[i];
    if (line.kind != Kind::legendEntry) continue;
    const Cell& cell = line.cell;
    // An entry counts as a user even if no row has its character. The object's layer matters just
    // when the cell has an object.
    if (cell.terrain.layer == index || (cell.HasObject() && cell.object.layer == index)) {
      return "layer " + std::to_string(index) + " holds the tiles of legend entry '" +
             ShownCharacter(line.key) + "' on line " + std::to_string(i + 1);
    }
  }
  // Default characters are treated as standing on layer 0, so they can hold back no other layer.
  if (index != 0) return std::nullopt;
  std::set<char32_t> own;
  for (const TextLine& line : document.lines)
    if (line.kind == Kind::legendEntry) own.insert(line.key);
  for (const LegendEntry& entry : DefaultLegend()) {
    // A default character the document redefines has been judged by its own entry in the loop
    // above.
    if (own.contains(entry.key)) continue;
    for (const MapRow& row : document.rows) {
      if (row.cells.find(entry.key) == std::u32string::npos) continue;
      return "layer 0 holds the tiles of the default character '" + ShownCharacter(entry.key) +
             "', which the map uses";
    }
  }
  return std::nullopt;
}

// Moves a tile part on a layer after `removed` down by one.
bool MoveDown(TilePart& part, int removed) {
  if (part.layer <= removed) return false;
  part.layer -= 1;
  return true;
}

}  // namespace

bool SetCell(LevelDocument& document, int x, int y, const Cell& cell) {
  const auto key = KeyFor(document, cell);
  if (!key) return false;
  MapRow& row = document.rows[y];
  // The row already says this, so its original bytes are kept.
  if (row.cells[x] == *key) return true;
  row.cells[x] = *key;
  row.written.reset();
  return true;
}

bool SetTerrain(LevelDocument& document, int x, int y, TilePart terrain) {
  Cell cell = CellAt(document, x, y);
  cell.terrain = terrain;
  return SetCell(document, x, y, cell);
}

bool SetObject(LevelDocument& document, int x, int y, std::optional<TilePart> object) {
  Cell cell = CellAt(document, x, y);
  if (!object) {
    // Clearing the flag and the part together gives the values of a legend entry without `object`,
    // so ExistingKey can find such an entry.
    cell.objectFlag = 0;
    cell.object = TilePart{};
  } else {
    if (!cell.HasObject()) cell.objectFlag = 1;
    cell.object = *object;
  }
  return SetCell(document, x, y, cell);
}

// Existing indexes run from 0, so the number of layer lines is the next index: with layers 0 and 1
// the new one is 2.
int AddLayer(LevelDocument& document, LayerRecord record) {
  std::vector<TextLine>& lines = document.lines;
  int count = 0;
  std::optional<std::size_t> after;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Kind::layer) continue;
    ++count;
    after = i + 1;
  }
  // Without a layer line, the new one goes below the opening comments but above the blank lines
  // after them. For comment, blank, legend, `at` runs to 2 and steps back to 1. The `map` line
  // ends the first loop at the latest.
  std::size_t at = 0;
  if (after) {
    at = *after;
  } else {
    while (lines[at].kind == Kind::blank || lines[at].kind == Kind::comment) ++at;
    while (at > 0 && IsBlankLine(lines[at - 1])) --at;
  }
  TextLine layer;
  layer.kind = Kind::layer;
  layer.layerIndex = count;
  layer.layer = record;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), layer);
  return count;
}

void SetLayer(LevelDocument& document, int index, LayerRecord record) {
  // Relies on `index` being declared, as the pointer from LayerLine is used at once.
  TextLine& line = *LayerLine(document, index);
  if (line.layer == record) return;
  line.layer = record;
  line.written.reset();
}

std::optional<std::string> RemoveLayer(LevelDocument& document, int index) {
  if (auto user = UserOf(document, index)) return user;
  std::vector<TextLine>& lines = document.lines;
  // The search must find a line, because erasing at the end iterator is undefined.
  lines.erase(std::find_if(lines.begin(), lines.end(), [&](const TextLine& line) {
    return line.kind == Kind::layer && line.layerIndex == index;
  }));
  // When layer 1 of 0, 1, 2 goes, the line of layer 2 becomes layer 1, and so do tile parts that
  // stood on 2.
  for (TextLine& line : lines) {
    bool moved = false;
    if (line.kind == Kind::layer && line.layerIndex > index) {
      line.layerIndex -= 1;
      moved = true;
    }
    if (line.kind == Kind::legendEntry) {
      moved = MoveDown(line.cell.terrain, index);
      // MoveDown stands before `|| moved` so that it runs even when the terrain has already moved;
      // the other way round, the object would be left on its old layer.
      if (line.cell.HasObject()) moved = MoveDown(line.cell.object, index) || moved;
    }
    if (moved) line.written.reset();
  }
  return std::nullopt;
}

bool Resize(LevelDocument& document, const Margins& grow, const Cell& fill) {
  const int width = document.Width();
  const int height = document.Height();
  // Starting the sum with 0LL makes it 64 bits wide, so large margins cannot overflow before the
  // range check.
  const long long newWidth = 0LL + width + grow.left + grow.right;
  const long long newHeight = 0LL + height + grow.top + grow.bottom;
  if (newWidth < 1 || newHeight < 1 || newWidth > INT32_MAX || newHeight > INT32_MAX) return false;
  // A resize that adds on no side needs no fill character, so it neither adds a legend entry nor
  // fails for lack of one.
  const bool addsCells = grow.left > 0 || grow.top > 0 || grow.right > 0 || grow.bottom > 0;
  char32_t fillKey = 0;
  if (addsCells) {
    const auto key = KeyFor(document, fill);
    if (!key) return false;
    fillKey = *key;
  }
  // With the columns unchanged, surviving rows are moved whole and keep their original bytes.
  const bool sameColumns = grow.left == 0 && grow.right == 0;
  std::vector<MapRow> rows(static_cast<std::size_t>(newHeight));
  for (int y = 0; y < newHeight; ++y) {
    // With `top` 2, new row 2 is old row 0; with `top` -1, new row 0 is old row 1.
    const int oldY = y - grow.top;
    if (oldY >= 0 && oldY < height && sameColumns) {
      rows[y] = std::move(document.rows[oldY]);
      continue;
    }
    std::u32string& cells = rows[y].cells;
    // The row starts as all fill and old cells are copied over it. Width 4 with `left` 1 and
    // `right` -2 gives 3 cells: fill, old 0, old 1.
    cells.assign(static_cast<std::size_t>(newWidth), fillKey);
    if (oldY < 0 || oldY >= height) continue;
    for (int x = 0; x < newWidth; ++x) {
      const int oldX = x - grow.left;
      if (oldX >= 0 && oldX < width) cells[x] = document.rows[oldY].cells[oldX];
    }
  }
  document.rows = std::move(rows);
  return true;
}

}  // namespace scamper::levels
