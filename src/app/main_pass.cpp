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

std::optional<MapError> LoadNextLevel(Game& game, const LoadNotice& notice) {
  if (game.level < 0 || game.level >= static_cast<int>(game.maps.size())) {
    return MapError{"no level file left to load (level " + std::to_string(game.level + 1) + " of " +
                    std::to_string(game.maps.size()) + ")"};
  }
  const std::string& path = game.maps[game.level];
  if (notice) notice(path);
  if (auto error = Engine::Load(game, path)) return error;
  Engine::ScrollToStart(game);
  game.level += 1;
  game.gamestate = GameState::ready;
  game.players.clear();
  game.player.reset();
  return std::nullopt;
}

}  // namespace

std::optional<MapError> BeginPass(Game& game, const LoadNotice& notice) {
  if (game.gamestate == GameState::newgame) StartNewGame(game);
  if (game.gamestate == GameState::nextlevel) return LoadNextLevel(game, notice);
  return std::nullopt;
}

std::optional<MapError> RunPass(Game& game, const Keys& keys, const LoadNotice& notice) {
  if (auto error = BeginPass(game, notice)) return error;
  Engine::Update(game, keys);
  return std::nullopt;
}

}  // namespace scamper::App
