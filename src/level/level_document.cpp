/*
 * Reads a level document as values by looking map characters up in one legend, where the
 * document's own entries replace default ones with the same key. LevelOf builds that legend once
 * and walks the rows in order, so cells come out row by row from the top. A character the legend
 * lacks makes the lookup throw.
 */
#include "level/level_document.hpp"

#include "level/legend.hpp"

namespace scamper::levels {

int LevelDocument::MapLine() const { return static_cast<int>(lines.size()); }

int LevelDocument::RowLine(int y) const {
  return MapLine() + static_cast<int>(blanksBeforeRows.size()) + 1 + y;
}

std::map<char32_t, Cell> LegendOf(const LevelDocument& document) {
  std::map<char32_t, Cell> legend;
  for (const LegendEntry& entry : DefaultLegend()) legend[entry.key] = entry.cell;
  for (const TextLine& line : document.lines)
    if (line.kind == TextLine::Kind::legendEntry) legend[line.key] = line.cell;
  return legend;
}

std::vector<LayerRecord> LayersOf(const LevelDocument& document) {
  std::vector<LayerRecord> layers;
  for (const TextLine& line : document.lines)
    if (line.kind == TextLine::Kind::layer) layers.push_back(line.layer);
  return layers;
}

Cell CellAt(const LevelDocument& document, int x, int y) {
  return LegendOf(document).at(document.rows[y].cells[x]);
}

Level LevelOf(const LevelDocument& document) {
  Level level;
  level.width = document.Width();
  level.height = document.Height();
  level.layers = LayersOf(document);
  for (const TextLine& line : document.lines)
    if (line.kind == TextLine::Kind::trailing)
      level.trailing.insert(level.trailing.end(), line.bytes.begin(), line.bytes.end());
  const std::map<char32_t, Cell> legend = LegendOf(document);
  level.cells.reserve(static_cast<std::size_t>(level.width) * level.height);
  for (const MapRow& row : document.rows)
    for (char32_t c : row.cells) level.cells.push_back(legend.at(c));
  return level;
}

}  // namespace scamper::levels
