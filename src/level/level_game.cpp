/*
 * Puts one in-memory level into a fresh game, scrolled to its start and left in the ready state,
 * or returns the loader's error.
 */
#include "level/level_game.hpp"

#include "control/camera.hpp"

namespace scamper::solver {

std::variant<Game, MapError> NewLevelGame(const levels::Level& level, const std::string& name) {
  Game game;
  game.lives = kLivesAtNewGame;
  game.levelcount = 1;
  if (auto error = Engine::LoadLevel(game, level, name)) return *error;
  Engine::ScrollToStart(game);
  game.level = 1;
  game.gamestate = GameState::ready;
  return game;
}

}  // namespace scamper::solver
