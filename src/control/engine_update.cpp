/*
 * Turns the pressed keys into one world step. The game state decides what a key means: spawning,
 * steering the controlled player, or asking for the next level or a new game through a state that
 * is only set here. The handlers change the player's action, direction and speed before
 * Players::Update runs, so a press counts in the same step.
 */
#include "control/engine_update.hpp"

#include <algorithm>

#include "control/camera.hpp"
#include "player/player.hpp"
#include "world/game.hpp"

namespace scamper::Engine {
namespace {

int Trunc(float value) { return static_cast<int>(value); }

// The dust a player kicks up where it jumps or turns on a floor; `left` is
// computed from the player's x in floating point, then truncated.
void KickUpDust(Game& game, const TPlayer& p, float left, int tileNumber) {
  TSprite::Create(game, Trunc(left), Trunc(p.y - 7.0f), tileNumber);
}

void SpawnPlayer(Game& game, const Keys& keys) {
  const MapPoint at = SpawnPosition(FindStart(game));
  const int dir = keys.right ? 1 : -1;  // Right wins when both are pressed
  game.player = Players::Create(game, at.x, at.y, dir);
  game.Controlled()->action = Action::airborne;
  game.gamestate = GameState::playing;
}

void WaitForSpawn(Game& game, const Keys& keys) {
  // Up takes precedence, so up with left or right scrolls without spawning. With respawnclock 100,
  // a spawn is first accepted at clock 100.
  if (keys.up) {
    ScrollToStart(game);
  } else if ((keys.left || keys.right) && game.clock >= game.respawnclock) {
    SpawnPlayer(game, keys);
  }
}

void PressUp(Game& game, TPlayer& p) {
  switch (p.action) {
    case Action::walking:
      p.action = Action::airborne;
      p.vy = kJumpSpeed;
      if (p.touching[kFloor]) {
        // Facing right (dir 1) gives x - 10 and dust + 1; facing left (dir 0) gives x + 2 and
        // dust, the same pairs the turns use.
        KickUpDust(game, p, p.x + 2.0f - 12.0f * static_cast<float>(p.dir), Tiles::dust + p.dir);
      }
      break;
    case Action::sliding:
      // Without headroom the slide goes on and the press is lost; with it the slide turns straight
      // into a spin.
      if (!Players::HasHeadroom(game, p)) break;
      [[fallthrough]];
    case Action::airborne:
      p.vy = kJumpSpeed;
      p.action = Action::spinning;
      p.time = game.clock;
      break;
    default:
      break;
  }
}

void PressDown(Game& game, TPlayer& p) {
  if (p.action == Action::walking) {
    p.action = Action::sliding;
    p.time = game.clock;
  } else if (p.action == Action::airborne || p.action == Action::spinning) {
    p.action = Action::diving;
    p.vx = 0;
    p.vy = std::max(1.0f, p.vy);
  }
}

void PressLeft(Game& game, TPlayer& p) {
  if (p.dir != 1 || p.action == Action::sliding) return;
  p.vx = -1;
  p.dir = 0;
  if (p.touching[kFloor]) KickUpDust(game, p, p.x + 2.0f, Tiles::dust);
}

void PressRight(Game& game, TPlayer& p) {
  if (p.dir != 0 || p.action == Action::sliding) return;
  p.vx = 1;
  p.dir = 1;
  if (p.touching[kFloor]) KickUpDust(game, p, p.x - 10.0f, Tiles::dust + 1);
}

void Steer(Game& game, const Keys& keys) {
  FollowPlayer(game);
  TPlayer& p = *game.Controlled();
  // Each press sees what the one before changed: up and down together take a walking player into
  // the air and at once into a dive.
  if (keys.up) PressUp(game, p);
  if (keys.down) PressDown(game, p);
  if (keys.left) PressLeft(game, p);
  if (keys.right) PressRight(game, p);
}

void HandleState(Game& game, const Keys& keys) {
  // Kept apart from the chain below: a spawn sets playing, so the new player is steered by the
  // same keys in this step.
  if (game.gamestate == GameState::ready) WaitForSpawn(game, keys);

  if (game.gamestate == GameState::playing) {
    Steer(game, keys);
  } else if (game.gamestate == GameState::cleared) {
    if (keys.left || keys.right) game.gamestate = GameState::nextlevel;
  } else if (game.gamestate == GameState::gameover) {
    if (keys.up) game.gamestate = GameState::newgame;
  }
}

}  // namespace

void Update(Game& game, const Keys& keys) {
  BeginStep(game, keys);
  EndStep(game);
}

void BeginStep(Game& game, const Keys& keys) {
  for (TLayer& layer : game.layers) layer.StepReturn();
  HandleState(game, keys);
}

void EndStep(Game& game) {
  Players::Update(game);
  game.clock += 1;
  DropFinishedSprites(game.sprites, game.clock);
}

}  // namespace scamper::Engine
