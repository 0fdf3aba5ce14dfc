#pragma once
// The tile catalogue: for every tile number 0..255, the frames of the 8x8 sheet it
// shows, what kind of tile it is and its name for people; and for every frame, what
// touching it does. Every rule, tool and test asks here instead of keeping numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scamper {

// Steps of `clock` that one animation frame lasts.
inline constexpr int kStepsPerFrame = 5;

// Every sheet holds frames 0..255. The key signs show frames after them, which a taller
// sheet holds; on a sheet without them they draw nothing.
inline constexpr int kBaseFrameCount = 256;
inline constexpr int kFirstKeySignFrame = 256;
inline constexpr int kFrameCount = kFirstKeySignFrame + 4;

// The tile numbers that rules, tools and levels name.
namespace Tiles {
inline constexpr int start = 0;
inline constexpr int exit = 1;
inline constexpr int dust = 2;      // dust puff: +0 faces left, +1 faces right
inline constexpr int landing = 4;   // landing dust, same pairing
inline constexpr int wallTurn = 6;  // wall-turn puff, same pairing
inline constexpr int coin = 8;
inline constexpr int coinSparkle = 9;
inline constexpr int life = 10;
inline constexpr int lifeSparkle = 11;
inline constexpr int checkpoint = 12;
inline constexpr int floorHazard = 13;      // 13..16
inline constexpr int leftWallHazard = 17;   // 17..20: on a wall at the player's left
inline constexpr int rightWallHazard = 21;  // 21..24
inline constexpr int ceilingHazard = 25;    // 25..28
inline constexpr int floorSwitch = 29;
inline constexpr int leftWallSwitch = 30;
inline constexpr int rightWallSwitch = 31;
inline constexpr int ceilingSwitch = 32;
inline constexpr int switchBlock = 33;
inline constexpr int twoStateBlock = 34;  // 34..38
inline constexpr int firstSolid = 39;     // 39..98
inline constexpr int grass = 40;          // the sheet's grass-topped ground
inline constexpr int dirt = 44;           // the sheet's plain ground
inline constexpr int firstScenery = 99;   // 99..114
inline constexpr int openAir = 100;       // blank from the first frame: the levels' empty cell
inline constexpr int firstKeySign = 116;  // 116..119: signs showing the Up, Down, Left, Right keys
inline constexpr int keySignCount = 4;
inline constexpr int count = 256;
}  // namespace Tiles

enum class TileKind : std::uint8_t {
  start,
  exit,
  effect,  // one-shot animation: shows during its first steps, then nothing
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

// Which side of a move's stop a hazard or switch tile answers to (the switch block: any).
enum class Side : std::uint8_t { none, leftWall, rightWall, ceiling, floor };

enum class Animation : std::uint8_t { still, looping, oneShot };

// What a tile shows once collected or reached (`vis` 0).
enum class WhenSpent : std::uint8_t { unchanged, hidden, nextFrame };

struct TileInfo {
  std::uint16_t base = 0;   // first frame
  std::uint8_t frames = 1;  // frames in the animation
  Animation animation = Animation::still;
  TileKind kind = TileKind::frameZero;
  bool offFrame = false;  // shows base + 1 while its layer is off instead of nothing
  WhenSpent spent = WhenSpent::unchanged;
  // For people: tools, messages and the sheet's roles. Each tile has its own name, the
  // thing first and then what tells it from its neighbours ("spike, wall left").
  std::string_view name;
};

// What a frame does when a move meets it as an object.
struct FrameInfo {
  TileKind kind = TileKind::frameZero;
  bool live = false;  // false for the frames of a spent or switched-off state
  bool solid = false;
};

const TileInfo& TileInfoOf(int tile);
inline TileKind KindOf(int tile) { return TileInfoOf(tile).kind; }
const FrameInfo& FrameInfoOf(int frame);

// The frame that a tile shows at `elapsed` steps after its animation started, or -1.
int FrameOf(int tile, bool layerOn, bool visible, std::int64_t elapsed);

// Frames 168..239 block the player.
constexpr bool IsSolidFrame(int frame) { return frame >= 168 && frame < 240; }

// Whether a tile in one state (its layer on or off, visible or not) shows a solid frame
// at every step, at none, or only at some: a looping tile's frames may differ.
enum class Solidity : std::uint8_t { never, always, byFrame };
struct TileSolidity {
  std::array<Solidity, 4> inState;  // at 2 * layerOn + visible
  Solidity inEveryState;            // never or always when every state agrees, else byFrame
};
extern const std::array<TileSolidity, Tiles::count> kSolidity;

// IsSolidFrame(FrameOf(...)), without working out the frame where no step can change the
// answer: the collision probes ask it many times a step.
inline bool ShowsSolidFrame(int tile, bool layerOn, bool visible, std::int64_t elapsed) {
  const Solidity solidity =
      kSolidity[static_cast<std::uint8_t>(tile)].inState[(layerOn ? 2 : 0) + (visible ? 1 : 0)];
  if (solidity == Solidity::byFrame || elapsed < 0)
    return IsSolidFrame(FrameOf(tile, layerOn, visible, elapsed));
  return solidity == Solidity::always;
}

// The side a hazard or switch of this kind answers to (Side::none for other kinds).
Side SideOf(TileKind kind);
std::string_view KindName(TileKind kind);
bool IsSwitch(TileKind kind);  // switch tiles and the switch block

// Whether a tile blocks the player while its layer is on / off.
bool SolidWhileOn(int tile);
bool SolidWhileOff(int tile);

// Every tile's word in level text: its name in lower case with hyphens ("spike-floor",
// "switch-wall-left", "gate-red", "empty", "key-sign-up"); the tiles without a picture of
// their own are "unused-115" and so on.
std::optional<int> TileByWord(std::string_view word);
const std::string& WordOfTile(int tile);

}  // namespace scamper
