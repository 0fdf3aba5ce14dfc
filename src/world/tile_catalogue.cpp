/*
 * Builds the tile and frame tables at compile time and answers lookups from them. FramesOf and
 * NameOf supply what goes into kTiles, and kTiles in turn feeds kFrames and kSolidity, so a change
 * to a tile's frames or kind reaches all three. FrameIn is the one place where layer, visibility
 * and elapsed steps become a frame; the solidity table is made by running it over sample steps.
 * The words of level text are derived from the same names, but at run time, on first use.
 */
#include "world/tile_catalogue.hpp"

#include <array>
#include <string>
#include <utility>

namespace scamper {
namespace {

using TileTable = std::array<TileInfo, Tiles::count>;
using FrameTable = std::array<FrameInfo, kFrameCount>;

// The names of tiles 0..114 in number order: the thing first, then what tells it from
// its neighbours, so that a name made into a word reads "spike-floor", "gate-red".
constexpr std::array<std::string_view, Tiles::firstScenery + 16> kNames{
    "start", "exit", "dust, left", "dust, right", "landing dust, left", "landing dust, right",
    "turn puff, left", "turn puff, right", "coin", "coin sparkle", "life", "life sparkle",
    "checkpoint",
    // 13..28: hazards, each kind in four looks
    "spike, floor", "saw, floor", "flame, floor", "crystal, floor",  //
    "spike, wall left", "saw, wall left", "flame, wall left", "crystal, wall left",
    "spike, wall right", "saw, wall right", "flame, wall right", "crystal, wall right",
    "spike, ceiling", "saw, ceiling", "flame, ceiling", "crystal, ceiling",
    // 29..38: switches and blocks
    "switch, floor", "switch, wall left", "switch, wall right", "switch, ceiling", "switch block",
    "block, red", "block, blue", "block, green", "block, gold", "block, purple",
    // 39..98: solid terrain
    "grass, top-left", "grass", "grass, top-right", "grass, block", "dirt, left", "dirt",
    "dirt, right", "dirt, pebbles", "dirt, bottom-left", "dirt, bottom", "dirt, bottom-right",
    "grass, variant", "ledge, left", "ledge", "ledge, right", "gate, red", "gate, blue",
    "gate, green", "gate, gold", "gate, purple", "dirt, roots", "dirt, bottom roots", "bricks",
    "bricks, top", "bricks, left", "bricks, right", "bricks, bottom", "stone block",
    "bricks, cracked", "bricks, mossy", "bridge, left", "bridge", "bridge, right", "plank", "crate",
    "post", "metal block", "girder, left", "girder", "girder, right", "metal plate", "grating",
    "ice, top", "ice", "ice block", "ice, bottom", "rock, top-left", "rock, top", "rock, top-right",
    "rock, left", "rock", "rock, right", "rock, bottom-left", "rock, bottom", "rock, bottom-right",
    "boulder", "rock, ore", "sand, top", "sand", "blue stone",
    // 99..114: scenery; 100 draws nothing at all, the levels' empty cell
    "tuft", "empty", "flower, red", "flowers, yellow", "bush, left", "bush, right", "back wall",
    "window", "torch", "vine, top", "vine, end", "cloud, left", "cloud, right", "mushroom",
    "signpost", "fence"};

// The array has a fixed size of 115, so leaving a name out of the list shifts the later ones down
// by one and leaves the last entry empty. This check and the test for "fence" below turn that into
// a build error.
constexpr bool EveryTileNamed() {
  for (std::string_view name : kNames)
    if (name.empty()) return false;
  return true;
}
static_assert(EveryTileNamed() && kNames.back() == "fence", "tiles 0..114 each have a name");

// Scenery after the sheet's first 256 frames: a sign with the picture of an arrow key.
constexpr std::array<std::string_view, Tiles::keySignCount> kKeySignNames{
    "key sign, up", "key sign, down", "key sign, left", "key sign, right"};

constexpr bool IsKeySign(int tile) {
  return tile >= Tiles::firstKeySign && tile < Tiles::firstKeySign + Tiles::keySignCount;
}

// The other tiles from 115 on draw frame 0, a corner of the player's picture, and nothing else.
constexpr std::string_view kUnusedName = "unused";

// kNames ends at tile 114, so tile 115 falls through to "unused", while 117 gives
// kKeySignNames[1], "key sign, down". The tile must not be negative.
constexpr std::string_view NameOf(int tile) {
  if (tile < static_cast<int>(kNames.size())) return kNames[tile];
  return IsKeySign(tile) ? kKeySignNames[tile - Tiles::firstKeySign] : kUnusedName;
}

// The name stays empty here and in Moving; TileNumbered fills it in afterwards. The base needs 16
// bits because the key signs' frames go past 255.
constexpr TileInfo Still(int base, TileKind kind) {
  return {
      static_cast<std::uint16_t>(base), 1, Animation::still, kind, false, WhenSpent::unchanged, {}};
}

constexpr TileInfo Moving(int base, int frames, Animation animation, TileKind kind) {
  return {static_cast<std::uint16_t>(base),
          static_cast<std::uint8_t>(frames),
          animation,
          kind,
          false,
          WhenSpent::unchanged,
          {}};
}

// Takes the entry by value and returns the changed copy, so it can wrap Still or Moving inside a
// constant expression. With WhenSpent::nextFrame, the frame at base + 1 must hold the spent
// picture.
constexpr TileInfo Spendable(TileInfo info, WhenSpent spent) {
  info.spent = spent;
  return info;
}

// A tile marked this way owns two frames, base while its layer is on and base + 1 while it is off,
// so neighbouring tiles need bases two apart.
constexpr TileInfo Switchable(TileInfo info) {
  info.offFrame = true;
  return info;
}

// Hazards, switches and blocks come in runs of tile numbers with one still frame each.
constexpr TileKind HazardKind(int tile) {
  // The tests rely on ascending limits and on the caller passing only 13..28. Tile 22 fails the
  // tests against 17 and 21 and passes the one against 25, so it is a right-wall hazard.
  if (tile < Tiles::leftWallHazard) return TileKind::floorHazard;
  if (tile < Tiles::rightWallHazard) return TileKind::leftWallHazard;
  if (tile < Tiles::ceilingHazard) return TileKind::rightWallHazard;
  return TileKind::ceilingHazard;
}

// Single tiles are settled in the switch and runs of tiles by the range tests after it. The frame
// ranges that result must not overlap, because MakeFrameTable stores one kind for each frame.
constexpr TileInfo FramesOf(int tile) {
  switch (tile) {
    case Tiles::start:
      return Moving(76, 4, Animation::looping, TileKind::start);
    case Tiles::exit:
      return Moving(92, 4, Animation::looping, TileKind::exit);
    case Tiles::dust:
      return Moving(96, 6, Animation::oneShot, TileKind::effect);
    case Tiles::dust + 1:
      return Moving(112, 6, Animation::oneShot, TileKind::effect);
    case Tiles::landing:
      return Moving(102, 6, Animation::oneShot, TileKind::effect);
    case Tiles::landing + 1:
      return Moving(118, 6, Animation::oneShot, TileKind::effect);
    case Tiles::wallTurn:
      return Moving(108, 4, Animation::oneShot, TileKind::effect);
    case Tiles::wallTurn + 1:
      return Moving(124, 4, Animation::oneShot, TileKind::effect);
    case Tiles::coin:
      return Spendable(Moving(128, 4, Animation::looping, TileKind::coin), WhenSpent::hidden);
    case Tiles::coinSparkle:
      return Spendable(Moving(132, 4, Animation::oneShot, TileKind::effect), WhenSpent::hidden);
    case Tiles::life:
      return Spendable(Moving(136, 4, Animation::looping, TileKind::life), WhenSpent::hidden);
    case Tiles::lifeSparkle:
      return Moving(140, 2, Animation::oneShot, TileKind::effect);
    case Tiles::checkpoint:
      // Frame 142 shows until the checkpoint is reached, then 143.
      return Spendable(Still(142, TileKind::checkpoint), WhenSpent::nextFrame);
    case Tiles::floorSwitch:
    case Tiles::leftWallSwitch:
    case Tiles::rightWallSwitch:
    case Tiles::ceilingSwitch: {
      constexpr std::array<TileKind, 4> kSwitches{TileKind::floorSwitch, TileKind::leftWallSwitch,
                                                  TileKind::rightWallSwitch,
                                                  TileKind::ceilingSwitch};
      // Two frames per tile: 29 gives 160 on and 161 off, 32 gives 166 and 167. These end just
      // below 168, where solid frames begin, so switches do not block the player.
      return Switchable(Still(2 * tile + 102, kSwitches[tile - Tiles::floorSwitch]));
    }
    default:
      break;
  }
  if (tile >= Tiles::floorHazard && tile < Tiles::floorSwitch)
    return Still(tile + 131, HazardKind(tile));
  // The same formula carries on from the switches: 33 gives 168 and 169, 38 gives 178 and 179.
  // Both frames of a pair lie in the solid range, so these blocks stop the player whether their
  // layer is on or off.
  if (tile >= Tiles::switchBlock && tile < Tiles::firstSolid) {
    return Switchable(Still(2 * tile + 102, tile == Tiles::switchBlock ? TileKind::switchBlock
                                                                       : TileKind::twoStateBlock));
  }
  // Tiles 39..98 map to frames 180..239, ending exactly at the last solid frame. Scenery uses the
  // same offset and starts at 240, so moving the border between the two runs also changes what
  // blocks.
  if (tile >= Tiles::firstSolid && tile < Tiles::firstScenery)
    return Still(tile + 141, TileKind::solid);
  if (tile >= Tiles::firstScenery && tile < Tiles::firstScenery + 16)
    return Still(tile + 141, TileKind::scenery);
  // Tiles 116..119 give frames 256..259, the last ones that kFrameCount allows for.
  if (IsKeySign(tile))
    return Still(kFirstKeySignFrame + tile - Tiles::firstKeySign, TileKind::scenery);
  return Still(0, TileKind::frameZero);
}

constexpr TileInfo TileNumbered(int tile) {
  TileInfo info = FramesOf(tile);
  info.name = NameOf(tile);
  return info;
}

constexpr TileTable MakeTileTable() {
  TileTable table{};
  for (int tile = 0; tile < Tiles::count; ++tile) table[tile] = TileNumbered(tile);
  return table;
}

constexpr TileTable kTiles = MakeTileTable();

// Every frame a tile can show, with whether it is the tile's working state.
constexpr FrameTable MakeFrameTable() {
  FrameTable table{};
  // Solidity depends on the frame number alone, so it is set for every frame, including those no
  // tile shows.
  for (int frame = 0; frame < kFrameCount; ++frame) table[frame].solid = IsSolidFrame(frame);
  for (const TileInfo& info : kTiles) {
    // Without this skip the tiles that fall back to frame 0 would mark it live.
    if (info.kind == TileKind::frameZero) continue;
    for (int i = 0; i < info.frames; ++i) {
      table[info.base + i].kind = info.kind;
      table[info.base + i].live = true;
    }
    // The off or spent picture keeps the tile's kind but is not live: floor switch 29 makes frame
    // 160 live and 161 not.
    if (info.offFrame || info.spent == WhenSpent::nextFrame) {
      table[info.base + 1].kind = info.kind;
      table[info.base + 1].live = false;
    }
  }
  return table;
}

constexpr FrameTable kFrames = MakeFrameTable();

// FrameOf for the tile with this entry of the catalogue.
constexpr int FrameIn(const TileInfo& info, bool layerOn, bool visible, std::int64_t elapsed) {
  int base = info.base;
  // The layer is tested first: a tile without an off frame shows nothing on a switched-off layer,
  // whatever its visibility.
  if (!layerOn) {
    if (!info.offFrame) return -1;
    base += 1;
  }
  if (!visible) {
    if (info.spent == WhenSpent::hidden) return -1;
    if (info.spent == WhenSpent::nextFrame) base += 1;
  }
  // Still tiles return before the animation arithmetic, so elapsed has no effect on them.
  if (info.animation == Animation::still) return base;
  // Whole division holds a frame for five steps. A coin at step 23 is in phase 4, which wraps to 0
  // and frame 128. Dust facing left shows frame 101 at step 29 and nothing from step 30 on.
  const std::int64_t phase = elapsed / kStepsPerFrame;
  if (info.animation == Animation::looping) return base + static_cast<int>(phase % info.frames);
  return phase < info.frames ? base + static_cast<int>(phase) : -1;
}

// Whether a tile in one state shows a solid frame at every step, at none, or at some.
constexpr Solidity SolidityOf(const TileInfo& info, bool layerOn, bool visible) {
  bool solid = false, free = false;
  // One cycle of a looping tile; a one-shot tile's frames and the nothing after them.
  const int steps = (info.frames + 1) * kStepsPerFrame;
  // The conditional picks which of the two flags to set. A coin is sampled for (4 + 1) * 5 = 25
  // steps, more than its cycle of 20; for a one-shot tile the last five steps cover the -1 that
  // follows its frames. Sampling starts at 0, which is why ShowsSolidFrame works out the frame
  // itself when elapsed is negative.
  for (int elapsed = 0; elapsed < steps; ++elapsed)
    (IsSolidFrame(FrameIn(info, layerOn, visible, elapsed)) ? solid : free) = true;
  if (solid && free) return Solidity::byFrame;
  return solid ? Solidity::always : Solidity::never;
}

constexpr TileSolidity SolidityOf(const TileInfo& info) {
  TileSolidity solidity{};
  // Bit 2 is the layer and bit 1 the visibility, the same index ShowsSolidFrame computes; the two
  // must change together.
  for (int state = 0; state < 4; ++state)
    solidity.inState[state] = SolidityOf(info, (state & 2) != 0, (state & 1) != 0);
  const Solidity first = solidity.inState[0];
  // Block 34 shows 170 or 171, solid in all four states, so it gets always. Tile 39 shows 180 with
  // its layer on and nothing with it off, so it gets byFrame, which makes TTile::ShowsSolid look
  // up the layer.
  const bool agree = first != Solidity::byFrame && solidity.inState[1] == first &&
                     solidity.inState[2] == first && solidity.inState[3] == first;
  solidity.inEveryState = agree ? first : Solidity::byFrame;
  return solidity;
}

constexpr std::array<TileSolidity, Tiles::count> MakeSolidityTable() {
  std::array<TileSolidity, Tiles::count> table{};
  for (int tile = 0; tile < Tiles::count; ++tile) table[tile] = SolidityOf(kTiles[tile]);
  return table;
}

// A name made into a word of level text: lower case, a hyphen for each run of blanks
// and commas ("spike, wall left" gives "spike-wall-left"). Unused tiles add their number.
std::string WordOfName(std::string_view name, int tile) {
  std::string word;
  bool gap = false;
  for (char c : name) {
    if (c == ' ' || c == ',') {
      gap = true;
      continue;
    }
    // The hyphen is written only when another character follows, so a comma plus a blank gives one
    // hyphen and a trailing blank gives none.
    if (gap) word += '-';
    gap = false;
    word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // Unused tiles share one name; the number keeps their words distinct, as in "unused-115".
  if (name == kUnusedName) word += "-" + std::to_string(tile);
  return word;
}

using WordTable = std::array<std::string, Tiles::count>;

const WordTable& Words() {
  // Built on the first call and kept until the program ends, so references into the table stay
  // valid between calls.
  static const WordTable words = [] {
    WordTable table;
    for (int tile = 0; tile < Tiles::count; ++tile) table[tile] = WordOfName(NameOf(tile), tile);
    return table;
  }();
  return words;
}

}  // namespace

// at() throws std::out_of_range for a number past 255, and for a negative one too, since the cast
// makes it huge. FrameOf below wraps to a byte instead, so 256 would read tile 0.
const TileInfo& TileInfoOf(int tile) { return kTiles.at(static_cast<std::size_t>(tile)); }

// The initializer is a constant expression, so the table is ready before any dynamic
// initialization reads it.
extern const std::array<TileSolidity, Tiles::count> kSolidity = MakeSolidityTable();

// FrameOf may return -1 for nothing to draw, and that throws here, so test for it before asking.
const FrameInfo& FrameInfoOf(int frame) { return kFrames.at(static_cast<std::size_t>(frame)); }

int FrameOf(int tile, bool layerOn, bool visible, std::int64_t elapsed) {
  return FrameIn(kTiles[static_cast<std::uint8_t>(tile)], layerOn, visible, elapsed);
}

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
    // The switch block ends up here although IsSwitch accepts it, because it is not tied to one
    // side.
    default:
      return Side::none;
  }
}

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
  // The switch has no default, so a compiler that checks enum switches can point out a new kind
  // without a name; this line answers for values outside the enum.
  return "?";
}

bool IsSwitch(TileKind kind) {
  return kind == TileKind::floorSwitch || kind == TileKind::leftWallSwitch ||
         kind == TileKind::rightWallSwitch || kind == TileKind::ceilingSwitch ||
         kind == TileKind::switchBlock;
}

// Step 0 is enough here and in SolidWhileOff, because the animated tiles' frames all lie below 168
// and the solid ones are still.
bool SolidWhileOn(int tile) { return IsSolidFrame(FrameOf(tile, true, true, 0)); }

bool SolidWhileOff(int tile) { return IsSolidFrame(FrameOf(tile, false, true, 0)); }

// Matching is exact and case-sensitive. Current words are tried first, then the older ones, so
// both "key-sign-down" and "unused-117" give tile 117.
std::optional<int> TileByWord(std::string_view word) {
  const WordTable& words = Words();
  for (int tile = 0; tile < Tiles::count; ++tile)
    if (words[tile] == word) return tile;
  // The key signs were "unused-116" and so on before they had pictures; text that names
  // them so still reads.
  for (int tile = Tiles::firstKeySign; tile < Tiles::firstKeySign + Tiles::keySignCount; ++tile)
    if (word == WordOfName(kUnusedName, tile)) return tile;
  return std::nullopt;
}

const std::string& WordOfTile(int tile) { return Words().at(static_cast<std::size_t>(tile)); }

}  // namespace scamper
