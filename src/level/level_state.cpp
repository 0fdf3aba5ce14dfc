/*
 * Packs a game in play into a short byte record and unpacks it again. The constructor gives each
 * layer a switch can turn off one byte after the player, and Capture and Restore both rely on that
 * layout. Neither touches pickup or checkpoint tiles, which the caller must put back itself.
 */
#include "level/level_state.hpp"

#include <algorithm>
#include <cstring>

#include "player/player.hpp"

namespace scamper::solver {
namespace {

// A layer's byte: on, or off with its return count.
constexpr std::uint8_t kLayerOn = 0xff;

bool IsSwitchTile(const TTile& tile) { return IsSwitch(KindOf(tile.idx)); }

}  // namespace

// Switched layers are first marked 0, then numbered in layer order. With switch tiles on layers 1
// and 3 of four, the slots become {-1, 0, -1, 1}.
StateCodec::StateCodec(const Game& level) : slotOfLayer_(level.layers.size(), -1) {
  const TileGrid& objects = level.objectgrid;
  for (int y = 0; y < objects.height(); ++y) {
    for (int x = 0; x < objects.width(); ++x) {
      const TTile* tile = objects.At(x, y);
      if (tile == nullptr || !IsSwitchTile(*tile) || slotOfLayer_[tile->layer] >= 0) continue;
      slotOfLayer_[tile->layer] = 0;
    }
  }
  for (int& slot : slotOfLayer_)
    if (slot == 0) slot = static_cast<int>(switchedLayers_++);
}

void StateCodec::Capture(const Game& game, std::uint8_t* record) const {
  const TPlayer& p = *game.Controlled();
  // Fields not set below stay 0, so a player who is not sliding has the same bytes whatever its
  // `time`.
  PlayerRecord player;
  player.x = p.x;
  player.y = p.y;
  player.vx = p.vx;
  player.vy = p.vy;
  player.action = static_cast<std::int8_t>(p.action);
  player.dir = static_cast<std::uint8_t>(p.dir);
  // Steps past the minimum make no difference to a slide, so capping them lets such states share
  // one record.
  if (p.action == Action::sliding) {
    player.slideSteps =
        static_cast<std::uint8_t>(std::min<std::int64_t>(game.clock - p.time, kMinSlideSteps));
  }
  std::memcpy(record, &player, sizeof player);
  std::uint8_t* slots = record + sizeof player;
  for (std::size_t layer = 0; layer < slotOfLayer_.size(); ++layer) {
    if (slotOfLayer_[layer] < 0) continue;
    const TLayer& l = game.layers[layer];
    // A return count stays far below 0xff, so the two cases cannot be confused.
    slots[slotOfLayer_[layer]] = l.on ? kLayerOn : static_cast<std::uint8_t>(l.backon);
  }
}

void StateCodec::RestoreLayers(const std::uint8_t* slots, Game& game) const {
  for (std::size_t layer = 0; layer < slotOfLayer_.size(); ++layer) {
    TLayer& l = game.layers[layer];
    const int slot = slotOfLayer_[layer];
    // A layer without a slot is on, as no switch can turn it off.
    const std::uint8_t value = slot < 0 || slots == nullptr ? kLayerOn : slots[slot];
    l.on = value == kLayerOn ? 1 : 0;
    l.backon = value == kLayerOn ? kLayerReturnSteps : value;
  }
}

void StateCodec::Restore(const std::uint8_t* record, Game& game) const {
  const PlayerRecord player = PlayerOf(record);
  game.clock = kRestoredClock;
  game.respawnclock = 0;
  game.lives = kLivesAtNewGame;
  game.coins = 0;
  game.gamestate = GameState::playing;
  game.sprites.clear();
  game.players.resize(1);
  TPlayer& p = game.players[0];
  p = TPlayer{};
  p.x = player.x;
  p.y = player.y;
  p.vx = player.vx;
  p.vy = player.vy;
  p.action = static_cast<Action>(player.action);
  p.dir = player.dir;
  // Only clock - time matters: 12 slide steps give a time 12 below the fixed clock.
  p.time = game.clock - player.slideSteps;
  game.player = 0;
  RestoreLayers(record + sizeof player, game);
}

void StateCodec::RestoreWaiting(Game& game) const {
  game.clock = kRestoredClock;
  game.respawnclock = 0;
  game.lives = kLivesAtNewGame;
  game.coins = 0;
  game.gamestate = GameState::ready;
  game.sprites.clear();
  game.players.clear();
  game.player.reset();
  RestoreLayers(nullptr, game);
}

}  // namespace scamper::solver
