#pragma once
// A level as its author wrote it: every line of its text, in order, with what each says.
// The layer lines, the legend with its characters and the map rows are read into values;
// comments and blank lines are kept as they are. A line nobody changed is written back
// byte for byte; a changed or new line is written in the canonical form (see
// level_text_writer.hpp). The level the game plays, both grids and the layers, is made
// from the document (`LevelOf`).
//
// The text reader (level_text_reader.hpp) makes documents, the writer writes them, and
// the edits (level_edits.hpp) change them a line at a time.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/level_file.hpp"

namespace scamper::levels {

// One line before the map rows: the header (layers, trailing bytes), the legend and the
// `map` line that starts the rows.
struct TextLine {
  enum class Kind { blank, comment, layer, trailing, legend, legendEntry, map };
  Kind kind = Kind::blank;

  // The line's bytes as read, without its line break; none for a new or changed line.
  std::optional<std::string> written;

  // A comment line's text, or the comment at the end of the line, from its '#' on.
  std::string comment;
  int commentColumn = 0;  // where that end-of-line comment stood, in characters from 0

  int layerIndex = 0;               // Kind::layer
  LayerRecord layer;                // Kind::layer
  std::vector<std::uint8_t> bytes;  // Kind::trailing
  char32_t key = 0;                 // Kind::legendEntry
  Cell cell;                        // Kind::legendEntry
};

// One row of the map: a character per cell.
struct MapRow {
  std::u32string cells;
  std::optional<std::string> written;  // as for TextLine
};

struct LevelDocument {
  std::vector<TextLine> lines;                // up to and including the `map` line
  std::vector<std::string> blanksBeforeRows;  // blank lines between `map` and the first row
  std::vector<MapRow> rows;
  std::vector<std::string> blanksAfterRows;  // blank lines that end the file
  bool byteOrderMark = false;                // the text started with one
  bool crlf = false;                         // its lines end in "\r\n": new lines do too
  bool finalLineBreak = true;                // the last line ends with a line break

  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().cells.size()); }
  int Height() const { return static_cast<int>(rows.size()); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

  // The 1-based number of the `map` line and of the line of map row y, as written now.
  int MapLine() const;
  int RowLine(int y) const;
};

// What each legend character stands for in this document: the default legend with the
// document's own entries over it.
std::map<char32_t, Cell> LegendOf(const LevelDocument& document);

// The layer records, in order.
std::vector<LayerRecord> LayersOf(const LevelDocument& document);

// The cell at [x, y], which must lie in the map and have its character in the legend.
Cell CellAt(const LevelDocument& document, int x, int y);

// The level the document describes: its size, layers, cells and trailing bytes.
Level LevelOf(const LevelDocument& document);

}  // namespace scamper::levels
