/*
 * Sorts tile numbers into kinds by fixed numbers and ranges; a kind then leads to its label, its
 * side and whether it is a switch. Blocking is not read from those ranges: each number is put into
 * a real TTile, once with its layer on and once with it off, and IsSolidFrame judges the resulting
 * frame. The names for level text are a separate short list, searched in both directions.
 */
#include "tile_kinds.hpp"

#include <array>
#include <memory>
#include <utility>

#include "world/tile.hpp"

namespace scamper::levels {
namespace {

// Names and numbers must each stay unique, as both searches stop at the first match. Keep the size
// equal to the list: a larger one would add entries with an empty name and tile 0.
constexpr std::array<std::pair<std::string_view, int>, 6> kNamedTiles{{
    {"start", kStartTile},
    {"exit", kExitTile},
    {"coin", kCoinTile},
    {"life", kLifeTile},
    {"checkpoint", kCheckpointTile},
    {"empty", kEmptyTile},
}};

// Asks the game's own frame rules, once per tile number and layer state.
using SolidTable = std::array<bool, 256>;
// layerOn is 1 or 0 and is set before any tile asks for its frame. All tiles share the one layer.
SolidTable SolidTiles(int layerOn) {
  auto layer = std::make_shared<TLayer>();
  layer->on = layerOn;
  SolidTable table{};
  for (int tileNumber = 0; tileNumber < 256; ++tileNumber) {
    // A new tile each time, so nothing carries over from the number before.
    TTile tile;
    tile.Set(tileNumber, layer, 0);
    table[tileNumber] = IsSolidFrame(tile.GetFrame(0));
  }
  return table;
}

}  // namespace

// Accepts any int. The single numbers are settled in the switch and the rest by ranges.
TileKind KindOf(int tile) {
  switch (tile) {
    case 0:
      return TileKind::start;
    case 1:
      return TileKind::exit;
    case 8:
      return TileKind::coin;
    case 10:
      return TileKind::life;
    case 12:
      return TileKind::checkpoint;
    case 29:
      return TileKind::floorSwitch;
    case 30:
      return TileKind::leftWallSwitch;
    case 31:
      return TileKind::rightWallSwitch;
    case 32:
      return TileKind::ceilingSwitch;
    case 33:
      return TileKind::switchBlock;
    default:
      break;
  }
  // Has to come after the switch, because coin 8 and life 10 lie inside this range: 8 has already
  // returned, while 9 gets here.
  if (tile >= 2 && tile <= 11) return TileKind::effect;  // 2..7, 9 and 11
  if (tile >= 13 && tile <= 16) return TileKind::floorHazard;
  if (tile >= 17 && tile <= 20) return TileKind::leftWallHazard;
  if (tile >= 21 && tile <= 24) return TileKind::rightWallHazard;
  if (tile >= 25 && tile <= 28) return TileKind::ceilingHazard;
  if (tile >= 34 && tile <= 38) return TileKind::twoStateBlock;
  if (tile >= 39 && tile <= 98) return TileKind::solid;
  if (tile >= 99 && tile <= 114) return TileKind::scenery;
  // Everything from 0 to 114 is taken above, which leaves 115 and up, and negative numbers.
  return TileKind::frameZero;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view KindName(TileKind kind) {
  switch (kind) {
    case TileKind::start:
      return "start";
    case TileKind::exit:
      return "exit";
    case TileKind::effect:
      return "one-shot effect";
    case TileKind::coin:
      return "coin";
    case TileKind::life:
      return "extra life";
    case TileKind::checkpoint:
      return "checkpoint";
    case TileKind::floorHazard:
      return "floor hazard";
    case TileKind::leftWallHazard:
      return "hazard for a wall on the left";
    case TileKind::rightWallHazard:
      return "hazard for a wall on the right";
    case TileKind::ceilingHazard:
      return "ceiling hazard";
    case TileKind::floorSwitch:
      return "floor switch";
    case TileKind::leftWallSwitch:
      return "switch for a wall on the left";
    case TileKind::rightWallSwitch:
      return "switch for a wall on the right";
    case TileKind::ceilingSwitch:
      return "ceiling switch";
    case TileKind::switchBlock:
      return "switch block";
    case TileKind::twoStateBlock:
      return "two-state block";
    case TileKind::solid:
      return "solid";
    case TileKind::scenery:
      return "scenery";
    case TileKind::frameZero:
      return "frame 0";
  }
  // Reached only by a value that is none of the enumerators; a new kind needs its own case above.
  return "?";
}

// The switch block gives none although IsSwitch accepts it, so a switch does not always have a
// side.
Side SideOf(TileKind kind) {
  switch (kind) {
    case TileKind::floorHazard:
    case TileKind::floorSwitch:
      return Side::floor;
    case TileKind::leftWallHazard:
    case TileKind::leftWallSwitch:
      return Side::leftWall;
    case TileKind::rightWallHazard:
    case TileKind::rightWallSwitch:
      return Side::rightWall;
    case TileKind::ceilingHazard:
    case TileKind::ceilingSwitch:
      return Side::ceiling;
    default:
      return Side::none;
  }
}

bool IsSwitch(TileKind kind) {
  switch (kind) {
    case TileKind::floorSwitch:
    case TileKind::leftWallSwitch:
    case TileKind::rightWallSwitch:
    case TileKind::ceilingSwitch:
    case TileKind::switchBlock:
      return true;
    default:
      return false;
  }
}

// The table is built on the first call and kept. Tiles outside 0 to 255 make at() throw
// std::out_of_range; a negative one turns into a huge index and throws too.
bool SolidWhileOn(int tile) {
  static const SolidTable table = SolidTiles(1);
  return table.at(tile);
}

bool SolidWhileOff(int tile) {
  static const SolidTable table = SolidTiles(0);
  return table.at(tile);
}

// Matches the exact spelling, case included; a number written as digits finds nothing here.
std::optional<int> TileByName(std::string_view name) {
  for (const auto& [tileName, tile] : kNamedTiles)
    if (tileName == name) return tile;
  return std::nullopt;
}

std::optional<std::string_view> NameOfTile(int tile) {
  for (const auto& [tileName, number] : kNamedTiles)
    if (number == tile) return tileName;
  return std::nullopt;
}

}  // namespace scamper::levels
