#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "player/player.hpp"
#include "player/tile_interactions.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

int Trunc(float value) { return static_cast<int>(value); }

bool IsOneOf(Action action, std::initializer_list<Action> actions) {
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Gravity, then the move in sub-steps of at most one pixel per axis, so that
// no cell can be passed through. Returns false when the player did not move.
bool Move(TPlayer& p, const Game& game, TouchedCells& touched) {
  p.vy = std::min(p.vy + kGravity, kTerminalSpeed);
  const int n = static_cast<int>(std::ceil(std::max(std::fabs(p.vx), std::fabs(p.vy))));
  if (n == 0) return false;

  p.touching = {};
  touched.Clear();
  float dx = p.vx / static_cast<float>(n);
  float dy = p.vy / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    float nx = p.x + dx;
    float ny = p.y;
    if (Players::Collide(game, p, nx, ny, touched)) {
      p.touching[p.vx > 0 ? kRight : kLeft] = 1;
      nx = p.x;
      p.vx = 0;
      dx = 0;
    }
    ny = p.y + dy;
    if (Players::Collide(game, p, nx, ny, touched)) {
      p.touching[dy > 0 ? kFloor : kCeiling] = 1;
      ny = p.y;
      p.vy = kBlockedFallSpeed;  // a blocked player starts falling again at once
      dy = 0;
    }
    p.x = nx;
    p.y = ny;
  }
  return true;
}

// Walkers, spinners and sliders turn around at walls and keep running.
void TurnAtWalls(TPlayer& p, Game& game) {
  if (!IsOneOf(p.action, {Action::walking, Action::spinning, Action::sliding})) return;
  if (p.touching[kLeft] || p.touching[kRight]) {
    p.dir = 1 - p.dir;
    if (p.action == Action::sliding) {
      p.vy = kJumpSpeed;  // a slide into a wall bounces out as a spin
      p.action = Action::spinning;
    }
    TSprite::Create(game, Trunc(p.x - 3.0f - static_cast<float>(p.dir)), Trunc(p.y - 7.0f),
                    Tiles::wallTurn + p.dir);
  }
  if (p.dir == 1) {
    p.vx = 1;
  } else {
    p.dir = 0;
    p.vx = -1;
  }
}

// A walker or slider that has dropped more than a pixel without a floor is airborne.
void LeaveGroundIfFalling(TPlayer& p, int startRow) {
  if (IsOneOf(p.action, {Action::walking, Action::sliding}) && !p.touching[kFloor] &&
      std::fabs(p.y - static_cast<float>(startRow)) > 1.0f) {
    p.action = Action::airborne;
  }
}

void LandOnFloor(TPlayer& p, Game& game) {
  if (!IsOneOf(p.action, {Action::airborne, Action::spinning, Action::diving, Action::dying}) ||
      !p.touching[kFloor]) {
    return;
  }
  if (p.action == Action::dying) {
    p.action = Action::dead;
    p.vx = 0;
  } else {
    p.action = Action::walking;
  }
  // A player that landed tucked may sit in the floor: lift it out, a pixel at a time.
  // Never above the map's top edge: a player shut in by a block that came back around
  // it would otherwise climb through the top of the map, jump by jump, for ever.
  for (int lift = 0; lift < kMaxPushUp; ++lift) {
    TouchedCells ignored;  // tiles met while lifting are not interactions
    if (!Players::Collide(game, p, p.x, p.y, ignored)) break;
    if (p.y - 1.0f < 0.0f) break;
    p.y = p.y - 1.0f;
  }
  TSprite::Create(game, Trunc(p.x - 1.0f - 5.0f * static_cast<float>(p.dir)), Trunc(p.y - 7.0f),
                  Tiles::landing + p.dir);
}

void ContinueSlide(TPlayer& p, Game& game) {
  if (p.action != Action::sliding) return;
  if (game.clock >= p.time + kMinSlideSteps && Players::HasHeadroom(game, p))
    p.action = Action::walking;
  if ((game.clock - p.time) % kSlideDustEvery == 0) {
    TSprite::Create(game, Trunc(p.x + 6.0f - 20.0f * static_cast<float>(p.dir)), Trunc(p.y - 7.0f),
                    Tiles::dust + p.dir);
  }
}

}  // namespace

namespace Players {

std::size_t Create(Game& game, int x, int y, int dir) {
  TPlayer& p = game.players.emplace_back();
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
  p.vx = static_cast<float>(dir);
  p.dir = dir > 0 ? 1 : 0;
  return game.players.size() - 1;
}

void Update(Game& game) {
  // Nothing adds players during the step, so references stay valid.
  for (TPlayer& p : game.players) UpdateOne(game, p);
}

void UpdateOne(Game& game, TPlayer& p) {
  if (p.action == Action::finished) return;
  const int startRow = Trunc(p.y);
  TouchedCells touched;
  if (!Move(p, game, touched)) return;
  ApplyTileInteractions(p, game, touched);
  TurnAtWalls(p, game);
  if (p.action == Action::walking) p.time = game.clock;
  LeaveGroundIfFalling(p, startRow);
  LandOnFloor(p, game);
  ContinueSlide(p, game);
}

void Die(Game& game, TPlayer& p) {
  p.action = Action::dying;
  p.vy = p.vy - kDeathHop;
  p.touching[kFloor] = 0;  // no landing in the step of the death
  game.player.reset();
  game.lives -= 1;
  game.respawnclock = game.clock + kRespawnDelay;
  game.gamestate = game.lives > 0 ? GameState::ready : GameState::gameover;
}

}  // namespace Players
}  // namespace scamper
