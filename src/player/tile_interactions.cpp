#include "player/tile_interactions.hpp"

#include "player/player.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

bool IsAlive(const TPlayer& p) {
  return static_cast<int>(p.action) < static_cast<int>(Action::dying);
}

// Whether the move that met a tile was stopped on the side the tile answers to.
bool StoppedOn(const TPlayer& p, Side side) {
  const auto& t = p.touching;
  switch (side) {
    case Side::floor:
      return t[kFloor] != 0;
    case Side::leftWall:
      return t[kLeft] != 0;
    case Side::rightWall:
      return t[kRight] != 0;
    case Side::ceiling:
      return t[kCeiling] != 0;
    case Side::none:
      break;
  }
  return false;
}

bool StoppedAtAll(const TPlayer& p) {
  return StoppedOn(p, Side::leftWall) || StoppedOn(p, Side::rightWall) ||
         StoppedOn(p, Side::ceiling) || StoppedOn(p, Side::floor);
}

// The pickup effect starts at the corner of the cell where the tile was met.
void Sparkle(Game& game, const Cell& cell, int effect) {
  TSprite::Create(game, cell.x * kCellSize, cell.y * kCellSize, effect);
}

void CollectCoin(Game& game, TTile& tile, const Cell& cell) {
  tile.vis = 0;
  Sparkle(game, cell, Tiles::coinSparkle);
  game.coins += 1;
  if (game.coins == kCoinsPerLife) {
    game.coins = 0;
    game.lives += 1;
  }
}

void CollectLife(Game& game, TTile& tile, const Cell& cell) {
  tile.vis = 0;
  Sparkle(game, cell, Tiles::lifeSparkle);
  game.lives += 1;
}

void ReachCheckpoint(Game& game, TTile& tile) {
  Engine::Uncheckpoints(game);
  tile.vis = 0;
}

void ReachExit(TPlayer& p, Game& game) {
  game.gamestate = game.level == game.levelcount ? GameState::won : GameState::cleared;
  p.action = Action::finished;
}

void TouchHazard(TPlayer& p, Game& game, Side side) {
  if (!StoppedOn(p, side)) return;
  Players::Die(game, p);
  if (side == Side::leftWall) p.vx = 1;  // thrown away from the wall
  if (side == Side::rightWall) p.vx = -1;
}

// Pickups, goals and hazards: only for a player that is neither dying nor dead.
void ApplyLivingRules(TPlayer& p, Game& game, TTile& tile, const Cell& cell,
                      const FrameInfo& frame) {
  switch (frame.kind) {
    case TileKind::coin:
      return CollectCoin(game, tile, cell);
    case TileKind::life:
      return CollectLife(game, tile, cell);
    case TileKind::checkpoint:
      if (frame.live) ReachCheckpoint(game, tile);
      return;
    case TileKind::exit:
      return ReachExit(p, game);
    case TileKind::floorHazard:
    case TileKind::leftWallHazard:
    case TileKind::rightWallHazard:
    case TileKind::ceilingHazard:
      return TouchHazard(p, game, SideOf(frame.kind));
    default:
      return;
  }
}

// Switches work for every player, bodies included, and only while their layer is on.
void ApplySwitchRules(const TPlayer& p, Game& game, const TTile& tile, const FrameInfo& frame) {
  if (!frame.live || !IsSwitch(frame.kind)) return;
  const bool pressed =
      frame.kind == TileKind::switchBlock ? StoppedAtAll(p) : StoppedOn(p, SideOf(frame.kind));
  if (pressed) game.layers[tile.layer].SwitchOff();
}

}  // namespace

void ApplyTileInteractions(TPlayer& player, Game& game, const TouchedCells& touched) {
  for (const Cell& cell : touched) {
    TTile& tile = *game.objectgrid.At(cell.x, cell.y);
    const int frame = tile.GetFrame(game.clock, game.layers);
    if (frame < 0) continue;
    const FrameInfo& info = FrameInfoOf(frame);
    if (IsAlive(player)) ApplyLivingRules(player, game, tile, cell, info);
    ApplySwitchRules(player, game, tile, info);
  }
}

}  // namespace scamper
