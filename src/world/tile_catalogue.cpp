#include "world/tile_catalogue.hpp"

#include <array>
#include <utility>

namespace scamper {
namespace {

using TileTable = std::array<TileInfo, Tiles::count>;
using FrameTable = std::array<FrameInfo, 256>;

constexpr TileInfo Still(int base, TileKind kind, std::string_view name) {
  return {static_cast<std::uint8_t>(base),
          1,
          Animation::still,
          kind,
          false,
          WhenSpent::unchanged,
          name};
}

constexpr TileInfo Moving(int base, int frames, Animation animation, TileKind kind,
                          std::string_view name) {
  return {static_cast<std::uint8_t>(base),
          static_cast<std::uint8_t>(frames),
          animation,
          kind,
          false,
          WhenSpent::unchanged,
          name};
}

constexpr TileInfo Spendable(TileInfo info, WhenSpent spent) {
  info.spent = spent;
  return info;
}

// Hazards, switches and blocks come in runs of tile numbers with one still frame each.
constexpr TileKind HazardKind(int tile) {
  if (tile < Tiles::leftWallHazard) return TileKind::floorHazard;
  if (tile < Tiles::rightWallHazard) return TileKind::leftWallHazard;
  if (tile < Tiles::ceilingHazard) return TileKind::rightWallHazard;
  return TileKind::ceilingHazard;
}

constexpr TileInfo TileNumbered(int tile) {
  switch (tile) {
    case Tiles::start:
      return Moving(76, 4, Animation::looping, TileKind::start, "start marker");
    case Tiles::exit:
      return Moving(92, 4, Animation::looping, TileKind::exit, "exit");
    case Tiles::dust:
      return Moving(96, 6, Animation::oneShot, TileKind::effect, "dust puff, facing left");
    case Tiles::dust + 1:
      return Moving(112, 6, Animation::oneShot, TileKind::effect, "dust puff, facing right");
    case Tiles::landing:
      return Moving(102, 6, Animation::oneShot, TileKind::effect, "landing dust, facing left");
    case Tiles::landing + 1:
      return Moving(118, 6, Animation::oneShot, TileKind::effect, "landing dust, facing right");
    case Tiles::wallTurn:
      return Moving(108, 4, Animation::oneShot, TileKind::effect, "wall-turn puff, facing left");
    case Tiles::wallTurn + 1:
      return Moving(124, 4, Animation::oneShot, TileKind::effect, "wall-turn puff, facing right");
    case Tiles::coin:
      return Spendable(Moving(128, 4, Animation::looping, TileKind::coin, "coin"),
                       WhenSpent::hidden);
    case Tiles::coinSparkle:
      return Spendable(Moving(132, 4, Animation::oneShot, TileKind::effect, "coin sparkle"),
                       WhenSpent::hidden);
    case Tiles::life:
      return Spendable(Moving(136, 4, Animation::looping, TileKind::life, "extra life"),
                       WhenSpent::hidden);
    case Tiles::lifeSparkle:
      return Moving(140, 2, Animation::oneShot, TileKind::effect, "extra-life sparkle");
    case Tiles::checkpoint:
      return Spendable(Still(142, TileKind::checkpoint, "checkpoint"), WhenSpent::nextFrame);
    case Tiles::floorSwitch:
    case Tiles::leftWallSwitch:
    case Tiles::rightWallSwitch:
    case Tiles::ceilingSwitch: {
      constexpr std::array<std::pair<TileKind, std::string_view>, 4> kSwitches{{
          {TileKind::floorSwitch, "floor switch"},
          {TileKind::leftWallSwitch, "switch on a wall at the left"},
          {TileKind::rightWallSwitch, "switch on a wall at the right"},
          {TileKind::ceilingSwitch, "ceiling switch"},
      }};
      const auto& [kind, name] = kSwitches[tile - Tiles::floorSwitch];
      TileInfo info = Still(2 * tile + 102, kind, name);
      info.offFrame = true;
      return info;
    }
    case Tiles::openAir:
      return Still(tile + 141, TileKind::scenery, "open air");
    default:
      break;
  }
  if (tile >= Tiles::floorHazard && tile < Tiles::floorSwitch) {
    constexpr std::array<std::string_view, 4> kNames{"floor hazard", "hazard on a wall at the left",
                                                     "hazard on a wall at the right",
                                                     "ceiling hazard"};
    const TileKind kind = HazardKind(tile);
    return Still(tile + 131, kind,
                 kNames[static_cast<int>(kind) - static_cast<int>(TileKind::floorHazard)]);
  }
  if (tile >= Tiles::switchBlock && tile < Tiles::firstSolid) {
    TileInfo info = tile == Tiles::switchBlock
                        ? Still(2 * tile + 102, TileKind::switchBlock, "switch block")
                        : Still(2 * tile + 102, TileKind::twoStateBlock, "two-state block");
    info.offFrame = true;
    return info;
  }
  if (tile >= Tiles::firstSolid && tile < Tiles::firstScenery)
    return Still(tile + 141, TileKind::solid, "solid terrain");
  if (tile >= Tiles::firstScenery && tile < Tiles::firstScenery + 16)
    return Still(tile + 141, TileKind::scenery, "scenery");
  return Still(0, TileKind::frameZero, "frame zero");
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
  for (int frame = 0; frame < 256; ++frame) table[frame].solid = IsSolidFrame(frame);
  for (const TileInfo& info : kTiles) {
    if (info.kind == TileKind::frameZero) continue;
    for (int i = 0; i < info.frames; ++i) {
      table[info.base + i].kind = info.kind;
      table[info.base + i].live = true;
    }
    if (info.offFrame || info.spent == WhenSpent::nextFrame) {
      table[info.base + 1].kind = info.kind;
      table[info.base + 1].live = false;
    }
  }
  return table;
}

constexpr FrameTable kFrames = MakeFrameTable();

constexpr std::array<std::pair<std::string_view, int>, 6> kWords{{
    {"start", Tiles::start},
    {"exit", Tiles::exit},
    {"coin", Tiles::coin},
    {"life", Tiles::life},
    {"checkpoint", Tiles::checkpoint},
    {"empty", Tiles::openAir},
}};

}  // namespace

const TileInfo& TileInfoOf(int tile) { return kTiles.at(static_cast<std::size_t>(tile)); }

const FrameInfo& FrameInfoOf(int frame) { return kFrames.at(static_cast<std::size_t>(frame)); }

int FrameOf(int tile, bool layerOn, bool visible, std::int64_t elapsed) {
  const TileInfo& info = kTiles[static_cast<std::uint8_t>(tile)];
  int base = info.base;
  if (!layerOn) {
    if (!info.offFrame) return -1;
    base += 1;
  }
  if (!visible) {
    if (info.spent == WhenSpent::hidden) return -1;
    if (info.spent == WhenSpent::nextFrame) base += 1;
  }
  if (info.animation == Animation::still) return base;
  const std::int64_t phase = elapsed / kStepsPerFrame;
  if (info.animation == Animation::looping) return base + static_cast<int>(phase % info.frames);
  return phase < info.frames ? base + static_cast<int>(phase) : -1;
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
  return "?";
}

bool IsSwitch(TileKind kind) {
  return kind == TileKind::floorSwitch || kind == TileKind::leftWallSwitch ||
         kind == TileKind::rightWallSwitch || kind == TileKind::ceilingSwitch ||
         kind == TileKind::switchBlock;
}

bool SolidWhileOn(int tile) { return IsSolidFrame(FrameOf(tile, true, true, 0)); }

bool SolidWhileOff(int tile) { return IsSolidFrame(FrameOf(tile, false, true, 0)); }

std::optional<int> TileByWord(std::string_view word) {
  for (const auto& [text, tile] : kWords)
    if (text == word) return tile;
  return std::nullopt;
}

std::optional<std::string_view> WordOfTile(int tile) {
  for (const auto& [text, number] : kWords)
    if (number == tile) return text;
  return std::nullopt;
}

}  // namespace scamper
