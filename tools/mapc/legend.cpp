#include "legend.hpp"

#include <string_view>

#include "tile_kinds.hpp"

namespace scamper::levels {
namespace {

// The solid tiles of the default legend: plain dirt, and dirt with grass on top.
constexpr std::uint8_t kDirt = 44;
constexpr std::uint8_t kGrass = 40;

Cell Terrain(std::uint8_t tile) { return Cell{{tile, 0}, 0, {}}; }

Cell ObjectOver(std::uint8_t terrain, std::uint8_t object) {
  return Cell{{terrain, 0}, 1, {object, 0}};
}

std::string TileText(int tile) {
  if (auto name = NameOfTile(tile)) return std::string(*name);
  return std::to_string(tile);
}

std::string PartText(std::string_view word, const TilePart& part) {
  std::string text = std::string(word) + " " + TileText(part.tile);
  if (part.layer != 0) text += " layer " + std::to_string(part.layer);
  return text;
}

}  // namespace

const std::vector<LegendEntry>& DefaultLegend() {
  static const std::vector<LegendEntry> legend{
      {U'.', Terrain(kEmptyTile)},
      {U'#', Terrain(kDirt)},
      {U'=', Terrain(kGrass)},
      {U'S', ObjectOver(kEmptyTile, 0)},
      {U'E', ObjectOver(kEmptyTile, 1)},
      {U'o', ObjectOver(kEmptyTile, 8)},
      {U'+', ObjectOver(kEmptyTile, 10)},
      {U'C', ObjectOver(kEmptyTile, 12)},
      {U'^', ObjectOver(kGrass, 13)},
      {U'>', ObjectOver(kEmptyTile, 17)},
      {U'<', ObjectOver(kEmptyTile, 21)},
      {U'v', ObjectOver(kEmptyTile, 25)},
  };
  return legend;
}

std::string DescribeCell(const Cell& cell) {
  std::string text = PartText("terrain", cell.terrain);
  if (cell.HasObject()) {
    text += " " + PartText("object", cell.object);
    if (cell.objectFlag != 1) text += " flag " + std::to_string(cell.objectFlag);
  }
  return text;
}

bool IsValidKey(char32_t key) {
  if (key <= U' ' || key == 0x7F) return false;
  if (key >= 0x80 && key <= 0x9F) return false;  // C1 controls
  return key != 0xA0 && key != 0xFEFF;
}

}  // namespace scamper::levels
