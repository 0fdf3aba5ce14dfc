/*
 * Sorts the catalogue's tiles into groups by kind and gives each tile kept a fixed slot in the
 * panel. PaletteGroups fills the groups, LayOut turns them into headings and slots, and Palette
 * keeps that layout for the life of the program. Clicks are looked up in the same layout through
 * PaletteTileAt, so a layout drawn from Palette matches what a click finds.
 */
#include "platform/editor/palette.hpp"

#include "platform/editor/editor_layout.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editwin {
namespace {

constexpr int kMargin = 10;

// The palette's group of a kind, an index into PaletteGroups(); -1 for tiles left out.
int GroupOf(TileKind kind) {
  switch (kind) {
    case TileKind::start:
    case TileKind::exit:
    case TileKind::checkpoint:
      return 0;
    case TileKind::coin:
    case TileKind::life:
      return 1;
    case TileKind::floorHazard:
    case TileKind::leftWallHazard:
    case TileKind::rightWallHazard:
    case TileKind::ceilingHazard:
      return 2;
    case TileKind::floorSwitch:
    case TileKind::leftWallSwitch:
    case TileKind::rightWallSwitch:
    case TileKind::ceilingSwitch:
    case TileKind::switchBlock:
    case TileKind::twoStateBlock:
      return 3;
    case TileKind::solid:
      return 4;
    case TileKind::scenery:
      return 5;
    case TileKind::effect:
      return 6;
    case TileKind::frameZero:
      return -1;
  }
  return -1;
}

// Walks down the panel with y as the top of the current row. A group without tiles still takes its
// heading and one empty row.
PaletteLayout LayOut() {
  PaletteLayout layout;
  const int across = (kPanelW - 2 * kMargin) / kPalettePitch;
  int y = 4;
  for (const PaletteGroup& group : PaletteGroups()) {
    layout.headings.push_back({group.heading, kPanelX + kMargin, y});
    y += kLineHeight;
    for (std::size_t i = 0; i < group.tiles.size(); ++i) {
      const int column = static_cast<int>(i) % across;
      // A new row begins before the tile that opens it: with 10 across, tile 10 wraps and tile 9
      // does not. The test on i keeps the first tile on the row right below its heading.
      if (i > 0 && column == 0) y += kPalettePitch;
      layout.slots.push_back({group.tiles[i], kPanelX + kMargin + column * kPalettePitch, y});
    }
    // Steps past the group's last row, which the loop leaves y at, plus a gap of 2 pixels.
    y += kPalettePitch + 2;
  }
  layout.bottom = y;
  return layout;
}

}  // namespace

std::vector<PaletteGroup> PaletteGroups() {
  std::vector<PaletteGroup> groups = {{"start, exit, flag", {}},
                                      {"pickups", {}},
                                      {"hazards", {}},
                                      {"switches, blocks", {}},
                                      {"ground", {}},
                                      {"scenery", {}},
                                      {"effects", {}}};
  for (int tile = 0; tile < Tiles::count; ++tile) {
    const int group = GroupOf(KindOf(tile));
    if (group >= 0) groups[group].tiles.push_back(tile);
  }
  return groups;
}

const PaletteLayout& Palette() {
  static const PaletteLayout layout = LayOut();  // a constant, made on first use
  return layout;
}

// Slots are 18 pixels apart but tiles 16 wide, so a point in the 2-pixel gap between them finds no
// tile.
std::optional<int> PaletteTileAt(int x, int y) {
  for (const PaletteSlot& slot : Palette().slots)
    if (x >= slot.x && x < slot.x + kPaletteTile && y >= slot.y && y < slot.y + kPaletteTile)
      return slot.tile;
  return std::nullopt;
}

}  // namespace scamper::editwin
