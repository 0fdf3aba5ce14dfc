/*
 * Turns a level document into text line by line, and builds such a document from a bare level. A
 * line or row that still holds its `written` text is copied from it; the others are laid out from
 * their fields, so whoever changes a field must also reset `written` or the old text comes out
 * again. CanonicalForm resets them all and leaves the layout to WriteLevelText. DocumentOf gives
 * each cell its character first, because the legend it then writes is gathered during that walk.
 */
#include "level/level_text_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "level/legend.hpp"
#include "world/tile_catalogue.hpp"
#include "world/utf8.hpp"

namespace scamper::levels {
namespace {

using Kind = TextLine::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLegendIndent = "  ";
constexpr std::size_t kCommentGap = 2;

// Columns are counted in characters, not bytes: "é" is two bytes in UTF-8 but takes one column.
std::size_t CharacterCount(std::string_view text) { return DecodeUtf8(text).characters.size(); }

// `words`, then the line's end-of-line comment in its column when there is room for it.
std::string WithComment(std::string words, const TextLine& line) {
  if (line.comment.empty()) return words;
  // The gap is a minimum, so a comment never touches the words. For "map" (3 characters), column
  // 10 gives 7 blanks, while column 0 or a negative one gives column 5 and 2 blanks.
  const std::size_t column =
      std::max<std::size_t>(static_cast<std::size_t>(std::max(line.commentColumn, 0)),
                            CharacterCount(words) + kCommentGap);
  words.append(column - CharacterCount(words), ' ');
  return words + line.comment;
}

std::string LayerWords(const TextLine& line) {
  return "layer " + std::to_string(line.layerIndex) + " ground " +
         std::to_string(line.layer.ground) + " autoon " + std::to_string(line.layer.autoon);
}

std::string TrailingWords(const TextLine& line) {
  std::string words = "trailing";
  for (std::uint8_t byte : line.bytes) {
    // Room for a blank, two digits and the closing null: byte 10 becomes " 0a".
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", byte);
    words += hex;
  }
  return words;
}

// `inLegend` matters only to comment lines, the one kind whose indent depends on where it stands.
std::string CanonicalLine(const TextLine& line, bool inLegend) {
  switch (line.kind) {
    case Kind::blank:
      return {};
    case Kind::comment:
      return std::string(inLegend ? kLegendIndent : "") + line.comment;
    case Kind::layer:
      return WithComment(LayerWords(line), line);
    case Kind::trailing:
      return WithComment(TrailingWords(line), line);
    case Kind::legend:
      return WithComment("legend", line);
    case Kind::legendEntry:
      return WithComment(
          std::string(kLegendIndent) + EncodeUtf8(line.key) + " = " + CellParts(line.cell), line);
    case Kind::map:
      return WithComment("map", line);
  }
  return {};
}

// Keeps the blank lines that separate other lines: none first, one of a run.
void DropSpareBlankLines(std::vector<TextLine>& lines) {
  std::vector<TextLine> kept;
  for (TextLine& line : lines) {
    // The test looks at the last line kept, not the last one read, so a run of any length shrinks
    // to its first blank. A single blank at the very end stays.
    const bool spare =
        line.kind == Kind::blank && (kept.empty() || kept.back().kind == Kind::blank);
    if (!spare) kept.push_back(std::move(line));
  }
  lines = std::move(kept);
}

// A short note of what the cell's tiles are, for the reader of the legend.
std::string KindNote(const Cell& cell) {
  std::string note;
  // Open air is not named, so an object over it is noted by its own kind alone.
  if (cell.terrain.tile != Tiles::openAir) note = KindName(KindOf(cell.terrain.tile));
  if (cell.HasObject()) {
    note += (note.empty() ? "" : ", ") + std::string(KindName(KindOf(cell.object.tile)));
  }
  return note.empty() ? "empty" : note;
}

TextLine Line(Kind kind, std::string comment = {}) {
  TextLine line;
  line.kind = kind;
  line.comment = std::move(comment);
  return line;
}

using CellKey = std::tuple<int, std::int32_t, int, int, std::int32_t>;
// Two cells share a character exactly when these five values agree. A field left out here would
// merge cells that differ in it, and the level would be written with the wrong cell.
CellKey SortKey(const Cell& cell) {
  return {cell.terrain.tile, cell.terrain.layer, cell.objectFlag, cell.object.tile,
          cell.object.layer};
}

// Every distinct cell of the level gets a character: a default one when the default legend
// has the cell, else a new one with a legend entry.
class Keys {
 public:
  Keys() {
    for (const LegendEntry& entry : DefaultLegend()) keyOf_.emplace(SortKey(entry.cell), entry.key);
  }

  std::optional<char32_t> KeyFor(const Cell& cell) {
    // One lookup both finds a known cell and reserves a place for a new one, with 0 until its
    // character is drawn. That 0 remains when the pool has run out, so a caller must stop at
    // nullopt, as DocumentOf does.
    auto [known, isNew] = keyOf_.try_emplace(SortKey(cell), 0);
    if (!isNew) return known->second;
    const auto key = pool_.Next();
    if (!key) return std::nullopt;
    known->second = *key;
    TextLine entry = Line(Kind::legendEntry, "# " + KindNote(cell));
    entry.key = *key;
    entry.cell = cell;
    entries_.push_back(std::move(entry));
    return key;
  }

  // The legend entries, their notes in one column.
  std::vector<TextLine> Entries() {
    std::size_t widest = 0;
    for (const TextLine& entry : entries_) {
      // Measured without its note, since the column sought is where the notes begin. If the widest
      // entry has 20 characters, all notes start at column 22.
      TextLine bare = entry;
      bare.comment.clear();
      widest = std::max(widest, CharacterCount(CanonicalLine(bare, true)));
    }
    for (TextLine& entry : entries_) entry.commentColumn = static_cast<int>(widest + kCommentGap);
    return std::move(entries_);
  }

 private:
  std::map<CellKey, char32_t> keyOf_;
  KeyPool pool_;
  std::vector<TextLine> entries_;
};

}  // namespace

std::string WriteLevelText(const LevelDocument& document) {
  const std::string lineEnd = document.crlf ? "\r\n" : "\n";
  std::string out(document.byteOrderMark ? kByteOrderMark : "");
  bool inLegend = false;
  for (const TextLine& line : document.lines) {
    // Stays true from the `legend` line on, so later comment lines are indented.
    inLegend = inLegend || line.kind == Kind::legend;
    out += line.written ? *line.written + "\n" : CanonicalLine(line, inLegend) + lineEnd;
  }
  for (const std::string& blank : document.blanksBeforeRows) out += blank + "\n";
  for (const MapRow& row : document.rows)
    out += row.written ? *row.written + "\n" : EncodeUtf8(row.cells) + lineEnd;
  for (const std::string& blank : document.blanksAfterRows) out += blank + "\n";
  if (!document.finalLineBreak && out.ends_with('\n')) out.pop_back();
  return out;
}

LevelDocument CanonicalForm(LevelDocument document) {
  document.byteOrderMark = false;
  document.crlf = false;
  document.finalLineBreak = true;
  DropSpareBlankLines(document.lines);
  for (TextLine& line : document.lines) line.written.reset();
  document.blanksBeforeRows.clear();
  for (MapRow& row : document.rows) row.written.reset();
  document.blanksAfterRows.clear();
  return document;
}

std::optional<LevelDocument> DocumentOf(const Level& level, std::string_view comment) {
  Keys keys;
  LevelDocument document;
  document.rows.resize(static_cast<std::size_t>(level.height));
  // Cells are visited row by row from the top, so new characters and their legend entries follow
  // the order of first appearance.
  for (int y = 0; y < level.height; ++y) {
    std::u32string& row = document.rows[y].cells;
    row.reserve(static_cast<std::size_t>(level.width));
    for (int x = 0; x < level.width; ++x) {
      const auto key = keys.KeyFor(level.At(x, y));
      if (!key) return std::nullopt;
      row.push_back(*key);
    }
  }

  std::vector<TextLine>& lines = document.lines;
  if (!comment.empty()) lines.push_back(Line(Kind::comment, "# " + std::string(comment)));
  // Added even when nothing precedes it; DropSpareBlankLines below removes the blanks that
  // separate nothing.
  lines.push_back(Line(Kind::blank));
  for (std::size_t i = 0; i < level.layers.size(); ++i) {
    TextLine layer = Line(Kind::layer);
    layer.layerIndex = static_cast<int>(i);
    layer.layer = level.layers[i];
    lines.push_back(layer);
  }
  constexpr std::size_t kBytesPerLine = 16;
  for (std::size_t i = 0; i < level.trailing.size(); i += kBytesPerLine) {
    TextLine trailing = Line(Kind::trailing);
    // The last line takes what is left: 40 bytes give lines of 16, 16 and 8.
    const std::size_t end = std::min(level.trailing.size(), i + kBytesPerLine);
    trailing.bytes.assign(level.trailing.begin() + i, level.trailing.begin() + end);
    lines.push_back(trailing);
  }
  std::vector<TextLine> entries = keys.Entries();
  // With every cell in the default legend there are no entries, and the `legend` line is left out.
  if (!entries.empty()) {
    lines.push_back(Line(Kind::blank));
    lines.push_back(Line(Kind::legend));
    for (TextLine& entry : entries) lines.push_back(std::move(entry));
  }
  lines.push_back(Line(Kind::blank));
  lines.push_back(Line(Kind::map));
  DropSpareBlankLines(lines);
  return document;
}

}  // namespace scamper::levels
