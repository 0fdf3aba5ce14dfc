/*
 * Turns cells into legend text and finds characters to stand for them. CellParts builds its line
 * from PartText, while KeyPool walks a fixed ASCII list and then code points upward, passing over
 * taken or unsuitable ones. The pool's cursors only move forward, so a key is handed out at most
 * once without being added to the taken set.
 */
#include "level/legend.hpp"

#include <string_view>

#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

Cell Terrain(int tile) { return Cell{{static_cast<std::uint8_t>(tile), 0}, 0, {}}; }

Cell ObjectOver(int terrain, int object) {
  return Cell{{static_cast<std::uint8_t>(terrain), 0}, 1, {static_cast<std::uint8_t>(object), 0}};
}

std::string PartText(std::string_view word, const TilePart& part) {
  std::string text = std::string(word) + " " + WordOfTile(part.tile);
  if (part.layer != 0) text += " layer " + std::to_string(part.layer);
  return text;
}

// Keys are handed out in this order. Default keys in the list, such as 'o' and '=', are filtered
// out by the taken set.
constexpr std::string_view kAsciiKeys =
    "abcdefghijklmnopqrstuwxyzABDFGHIJKLMNOPQRTUVWXYZ0123456789%&*=@$~_|:;!?-/()[]{}";

// Stricter than IsValidKey: a combining mark is a valid key, but the pool does not pick one.
bool IsPlainCharacter(char32_t c) {
  if (c >= 0x0300 && c <= 0x036F) return false;  // combining marks
  if (c >= 0x2000 && c <= 0x206F) return false;  // blanks, joiners, marks
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // surrogates
  if (c >= 0xFDD0 && c <= 0xFDEF) return false;  // non-characters
  // The mask matches the last two code points of each plane, such as U+FFFE and U+1FFFF.
  if ((c & 0xFFFE) == 0xFFFE) return false;      // non-characters
  if (c == 0x3000 || c == 0xFEFF) return false;
  return IsValidKey(c);
}

}  // namespace

const std::vector<LegendEntry>& DefaultLegend() {
  static const std::vector<LegendEntry> legend{
      {U'.', Terrain(Tiles::openAir)},
      {U'#', Terrain(Tiles::dirt)},
      {U'=', Terrain(Tiles::grass)},
      {U'S', ObjectOver(Tiles::openAir, Tiles::start)},
      {U'E', ObjectOver(Tiles::openAir, Tiles::exit)},
      {U'o', ObjectOver(Tiles::openAir, Tiles::coin)},
      {U'+', ObjectOver(Tiles::openAir, Tiles::life)},
      {U'C', ObjectOver(Tiles::openAir, Tiles::checkpoint)},
      {U'^', ObjectOver(Tiles::grass, Tiles::floorHazard)},
      {U'>', ObjectOver(Tiles::openAir, Tiles::leftWallHazard)},
      {U'<', ObjectOver(Tiles::openAir, Tiles::rightWallHazard)},
      {U'v', ObjectOver(Tiles::openAir, Tiles::ceilingHazard)},
  };
  return legend;
}

std::string CellParts(const Cell& cell) {
  const bool emptyTerrain = cell.terrain == TilePart{Tiles::openAir, 0};
  std::string text;
  // Open air on layer 2 under an object is still written, since its layer would otherwise be lost.
  // Without an object the terrain is written even when empty, so the text is never blank.
  if (!emptyTerrain || !cell.HasObject()) text = PartText("terrain", cell.terrain);
  if (cell.HasObject()) {
    if (!text.empty()) text += ' ';
    text += PartText("object", cell.object);
    if (cell.objectFlag != 1) text += " flag " + std::to_string(cell.objectFlag);
  }
  return text;
}

bool IsValidKey(char32_t key) {
  if (key <= U' ' || key == 0x7F) return false;
  if (key >= 0x80 && key <= 0x9F) return false;  // C1 controls
  return key != 0xA0 && key != 0xFEFF;
}

KeyPool::KeyPool(std::set<char32_t> taken) : taken_(std::move(taken)) {
  for (const LegendEntry& entry : DefaultLegend()) taken_.insert(entry.key);
}

std::optional<char32_t> KeyPool::Next() {
  while (asciiNext_ < kAsciiKeys.size()) {
    const char32_t key = static_cast<unsigned char>(kAsciiKeys[asciiNext_++]);
    if (!taken_.contains(key)) return key;
  }
  // Once past U+10FFFF the cursor stays there, so later calls return none at once.
  while (unicodeNext_ <= 0x10FFFF) {
    const char32_t key = unicodeNext_++;
    if (IsPlainCharacter(key) && !taken_.contains(key)) return key;
  }
  return std::nullopt;
}

}  // namespace scamper::levels
