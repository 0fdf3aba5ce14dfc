#pragma once
// What each tile number is to a level designer: its kind, its name in level text,
// and whether it blocks. Solidity comes from the game's own frame rules.

#include <optional>
#include <string_view>

namespace scamper::levels {

enum class TileKind {
  start,
  exit,
  effect,  // one-shot animation: shows during the first steps of the program, then nothing
  coin,
  life,
  checkpoint,
  floorHazard,
  leftWallHazard,  // kills when the move was stopped by a wall on the player's left
  rightWallHazard,
  ceilingHazard,
  floorSwitch,
  leftWallSwitch,
  rightWallSwitch,
  ceilingSwitch,
  switchBlock,
  twoStateBlock,
  solid,  // solid while its layer is on
  scenery,
  frameZero,  // draws sheet frame 0 and does nothing else
};

TileKind KindOf(int tile);
std::string_view KindName(TileKind kind);

// The sides a hazard or switch of this kind is meant for.
enum class Side { none, floor, leftWall, rightWall, ceiling };
Side SideOf(TileKind kind);
bool IsSwitch(TileKind kind);  // switch tiles and the switch block

// Whether a map tile blocks the player while its layer is on / off.
bool SolidWhileOn(int tile);
bool SolidWhileOff(int tile);

// Tile numbers that level text may write by name ("coin", "empty"...).
std::optional<int> TileByName(std::string_view name);
std::optional<std::string_view> NameOfTile(int tile);

// The terrain tile of a cell with nothing in it: tile 11, a one-shot sparkle that has
// run out 10 steps after the program starts, so it draws nothing and never blocks.
inline constexpr int kEmptyTile = 100;

}  // namespace scamper::levels
