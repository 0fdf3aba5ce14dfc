#include "player/tile_interactions.hpp"

#include "control/game.hpp"
#include "world/spawn.hpp"

namespace scamper {
namespace {

bool InRange(int frame, int first, int last) { return frame >= first && frame <= last; }

bool IsAlive(const TPlayer& p) {
  return static_cast<int>(p.action) < static_cast<int>(Action::dying);
}

void CollectCoin(Game& game, TTile& tile) {
  tile.vis = 0;
  TSprite::Create(game, tile.x, tile.y, kCoinEffectTile);
  game.coins += 1;
  if (game.coins == kCoinsPerLife) {
    game.coins = 0;
    game.lives += 1;
  }
}

void CollectLife(Game& game, TTile& tile) {
  tile.vis = 0;
  TSprite::Create(game, tile.x, tile.y, kLifeEffectTile);
  game.lives += 1;
}

void ReachCheckpoint(Game& game, TTile& tile) {
  Engine::Uncheckpoints(game.objectgrid);
  tile.vis = 0;
}

void ReachExit(TPlayer& p, Game& game) {
  game.gamestate = game.level == game.levelcount ? GameState::won : GameState::cleared;
  p.action = Action::finished;
}

// Pickups, goals and hazards: only for a player that is neither dying nor dead.
void ApplyLivingRules(TPlayer& p, Game& game, TTile& tile, int frame) {
  if (InRange(frame, 128, 131)) {
    CollectCoin(game, tile);
  } else if (InRange(frame, 136, 139)) {
    CollectLife(game, tile);
  } else if (frame == 142) {
    ReachCheckpoint(game, tile);
  } else if (InRange(frame, 92, 95)) {
    ReachExit(p, game);
  } else if (InRange(frame, 144, 147) && p.touching[kFloor]) {
    p.Die(game);
  } else if (InRange(frame, 148, 151) && p.touching[kLeft]) {
    p.Die(game);
    p.vx = 1;  // thrown away from the wall on the left
  } else if (InRange(frame, 152, 155) && p.touching[kRight]) {
    p.Die(game);
    p.vx = -1;
  } else if (InRange(frame, 156, 159) && p.touching[kCeiling]) {
    p.Die(game);
  }
}

// Switches work for every player, bodies included.
void ApplySwitchRules(const TPlayer& p, TTile& tile, int frame) {
  const auto& t = p.touching;
  const bool pressed = (frame == 160 && t[kFloor]) || (frame == 162 && t[kLeft]) ||
                       (frame == 164 && t[kRight]) || (frame == 166 && t[kCeiling]) ||
                       (frame == 168 && (t[kLeft] || t[kRight] || t[kCeiling] || t[kFloor]));
  if (pressed) tile.layer->SwitchOff();
}

}  // namespace

void ApplyTileInteractions(TPlayer& player, Game& game) {
  for (TTile* tile : game.touched) {
    const int frame = tile->GetFrame(game.clock);
    if (IsAlive(player)) ApplyLivingRules(player, game, *tile, frame);
    ApplySwitchRules(player, *tile, frame);
  }
}

}  // namespace scamper
