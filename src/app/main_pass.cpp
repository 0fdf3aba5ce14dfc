/*
 * Settles the game state at the top of a pass, then steps the world. StartNewGame only resets the
 * counters and asks for the next level; LoadNextLevel answers that request and leaves the state
 * ready. A load error skips the world step.
 */
#include "app/main_pass.hpp"

#include "control/camera.hpp"
#include "control/engine_update.hpp"
#include "world/game.hpp"

namespace scamper::App {
namespace {

void StartNewGame(Game& game) {
  game.level = 0;
  game.lives = kLivesAtNewGame;
  game.coins = 0;
  game.gamestate = GameState::nextlevel;
  game.sprites.clear();
}

std::optional<MapError> LoadNextLevel(Game& game, const LevelSource& levels,
                                      const LoadNotice& notice) {
  if (game.level < 0 || game.level >= levels.Count()) {
    return MapError{"level " + std::to_string(game.level + 1),
                    "not one of the game's " + std::to_string(levels.Count()) + " levels"};
  }
  if (notice) notice(levels.Name(game.level));
  // Nothing below runs on an error, so the state stays nextlevel and a further pass tries the same
  // index again.
  if (auto error = levels.Load(game, game.level)) return error;
  Engine::ScrollToStart(game);
  // Loading index 0 leaves level at 1, which is both the next index to load and the current
  // level's number counted from 1.
  game.level += 1;
  game.levelcount = levels.Count();
  game.gamestate = GameState::ready;
  game.players.clear();
  game.player.reset();
  return std::nullopt;
}

}  // namespace

void NewGame(Game& game) { game.gamestate = GameState::newgame; }

std::optional<MapError> BeginPass(Game& game, const LevelSource& levels, const LoadNotice& notice) {
  if (game.gamestate == GameState::newgame) StartNewGame(game);
  if (game.gamestate == GameState::nextlevel) return LoadNextLevel(game, levels, notice);
  return std::nullopt;
}

std::optional<MapError> RunPass(Game& game, const LevelSource& levels, const Keys& keys,
                                const LoadNotice& notice) {
  if (auto error = BeginPass(game, levels, notice)) return error;
  Engine::Update(game, keys);
  return std::nullopt;
}

}  // namespace scamper::App
