/*
 * Holds the built-in map characters, words a cell as legend text and decides which code points may
 * be keys. The wording leaves out the values that the level text reader fills in by itself, so a
 * described cell stays short.
 */
#include "legend.hpp"

#include <string_view>

#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

// The 0 between the two parts is the object flag, which marks a cell without an object.
Cell Terrain(int tile) { return Cell{{static_cast<std::uint8_t>(tile), 0}, 0, {}}; }

Cell ObjectOver(int terrain, int object) {
  return Cell{{static_cast<std::uint8_t>(terrain), 0}, 1, {static_cast<std::uint8_t>(object), 0}};
}

std::string TileText(int tile) {
  if (auto name = WordOfTile(tile)) return std::string(*name);
  return std::to_string(tile);
}

std::string PartText(std::string_view word, const TilePart& part) {
  std::string text = std::string(word) + " " + TileText(part.tile);
  if (part.layer != 0) text += " layer " + std::to_string(part.layer);
  return text;
}

}  // namespace

const std::vector<LegendEntry>& DefaultLegend() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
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

std::string DescribeCell(const Cell& cell) {
  std::string text = PartText("terrain", cell.terrain);
  if (cell.HasObject()) {
    text += ' ';
    text += PartText("object", cell.object);
    // Flag 1 is what the reader assumes for an object without a `flag` word, just as a missing
    // `layer` means 0.
    if (cell.objectFlag != 1) text += " flag " + std::to_string(cell.objectFlag);
  }
  return text;
}

bool IsValidKey(char32_t key) {
  // Besides controls, this refuses characters that would look like nothing in a map row: the
  // blank, the no-break space (A0) and the byte-order mark (FEFF).
  if (key <= U' ' || key == 0x7F) return false;
  if (key >= 0x80 && key <= 0x9F) return false;  // C1 controls
  return key != 0xA0 && key != 0xFEFF;
}

}  // namespace scamper::levels
