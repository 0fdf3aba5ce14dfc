/*
 * Turns a level's grid of cells into text with a legend. WriteLevelText walks the cells in order;
 * one not met before takes a character from KeyPool, and the same pass records the character of
 * every grid position. The text is then put together as comment, layer and trailing lines, legend
 * and map, the map being just those recorded characters cut into rows.
 */
#include "level_text_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include "legend.hpp"
#include "utf8.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

// Tried from left to right. KeyFor takes one byte as one character, so this has to stay plain
// ASCII; # is left out, as it opens a comment in the written text.
constexpr std::string_view kAsciiKeys =
    "abcdefghijklmnopqrstuwxyzABDFGHIJKLMNOPQRTUVWXYZ0123456789%&*=@$~_|:;!?-/()[]{}";

// Hands out legend characters: the default legend's character for a default cell,
// else ASCII letters and signs, then the rest of Unicode (skipping combining marks,
// blanks and other characters an editor might mangle).
class KeyPool {
 public:
  KeyPool() {
    for (const LegendEntry& entry : DefaultLegend()) reserved_.insert(entry.key);
  }

  // Outside the default legend, a second call with an equal cell gives another character, since
  // both cursors only move forward. The caller therefore asks once per distinct cell and remembers
  // the answer.
  std::optional<char32_t> KeyFor(const Cell& cell) {
    for (const LegendEntry& entry : DefaultLegend())
      if (entry.cell == cell) return entry.key;
    while (asciiNext_ < kAsciiKeys.size()) {
      const char32_t key = static_cast<unsigned char>(kAsciiKeys[asciiNext_++]);
      if (!reserved_.contains(key)) return key;
    }
    while (unicodeNext_ <= 0x10FFFF) {
      const char32_t key = unicodeNext_++;
      if (IsPlainCharacter(key)) return key;
    }
    return std::nullopt;
  }

 private:
  static bool IsPlainCharacter(char32_t c) {
    if (c >= 0x0300 && c <= 0x036F) return false;  // combining marks
    if (c >= 0x2000 && c <= 0x206F) return false;  // blanks, joiners, marks
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // surrogates
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;  // non-characters
    // The mask drops the plane, so this catches the last two code points of each plane: 0x1FFFE
    // and 0x1FFFF both come out as 0xFFFE.
    if ((c & 0xFFFE) == 0xFFFE) return false;      // non-characters
    if (c == 0x3000 || c == 0xFEFF) return false;
    return IsValidKey(c);
  }

  std::set<char32_t> reserved_;
  std::size_t asciiNext_ = 0;
  char32_t unicodeNext_ = 0xC0;
};

using CellKey = std::tuple<int, std::int32_t, int, int, std::int32_t>;
// Cells with equal keys share one legend line, described from the first of them, so a field left
// out here would be lost for the others.
CellKey SortKey(const Cell& cell) {
  return {cell.terrain.tile, cell.terrain.layer, cell.objectFlag, cell.object.tile,
          cell.object.layer};
}

// A short note of what the cell's tiles are, for the reader of the legend.
std::string KindNote(const Cell& cell) {
  std::string note;
  if (cell.terrain.tile != Tiles::openAir) note = KindName(KindOf(cell.terrain.tile));
  if (cell.HasObject()) {
    note += (note.empty() ? "" : ", ") + std::string(KindName(KindOf(cell.object.tile)));
  }
  return note.empty() ? "empty" : note;
}

void WriteHeader(std::ostringstream& out, const Level& level) {
  for (std::size_t i = 0; i < level.layers.size(); ++i) {
    out << "layer " << i << " ground " << int{level.layers[i].ground} << " autoon "
        << int{level.layers[i].autoon} << "\n";
  }
  for (std::size_t i = 0; i < level.trailing.size(); i += 16) {
    out << "trailing";
    const std::size_t end = std::min(level.trailing.size(), i + 16);
    for (std::size_t k = i; k < end; ++k) {
      // Room for a space, two digits and the closing zero, which is enough while a value is at
      // most 0xFF.
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", level.trailing[k]);
      out << hex;
    }
    out << "\n";
  }
}

}  // namespace

std::optional<std::string> WriteLevelText(const Level& level, std::string_view comment) {
  KeyPool pool;
  std::map<CellKey, char32_t> keyOf;
  std::vector<std::pair<Cell, char32_t>> order;  // distinct cells, first met first
  std::vector<char32_t> keys;
  keys.reserve(level.cells.size());
  for (const Cell& cell : level.cells) {
    // The 0 only holds the place: a new entry gets its character below, or the whole call gives
    // up.
    auto [known, isNew] = keyOf.try_emplace(SortKey(cell), 0);
    if (isNew) {
      auto key = pool.KeyFor(cell);
      if (!key) return std::nullopt;
      known->second = *key;
      order.emplace_back(cell, *key);
    }
    keys.push_back(known->second);
  }

  std::ostringstream out;
  if (!comment.empty()) out << "# " << comment << "\n";
  WriteHeader(out, level);
  out << "legend\n";
  std::size_t widest = 0;
  // Measured over all entries first, so the padding below cannot go under zero: with a widest of
  // 12, a description of 9 gets 3 spaces.
  for (const auto& entry : order) widest = std::max(widest, DescribeCell(entry.first).size());
  for (const auto& [cell, key] : order) {
    const std::string description = DescribeCell(cell);
    out << "  " << EncodeUtf8(key) << " = " << description
        << std::string(widest - description.size(), ' ') << "  # " << KindNote(cell) << "\n";
  }
  out << "map\n";
  for (int y = 0; y < level.height; ++y) {
    // Row y starts at y * width: in a level 20 wide, x 3 of row 2 is keys[43].
    for (int x = 0; x < level.width; ++x)
      out << EncodeUtf8(keys[static_cast<std::size_t>(y) * level.width + x]);
    out << "\n";
  }
  return out.str();
}

}  // namespace scamper::levels
