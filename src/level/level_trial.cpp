#include "level/level_trial.hpp"

#include "app/main_pass.hpp"
#include "control/camera.hpp"
#include "world/map_loader.hpp"

namespace scamper::levels {

// The state the first pass of a new game leaves before its step, with the level loaded
// from memory instead of the level list.
std::variant<Game, std::string> NewGameOn(const Level& level, const std::string& name) {
  Game game;
  game.levelcount = 1;
  game.lives = kLivesAtNewGame;
  if (auto error = Engine::LoadLevel(game, level, name)) return error->message;
  Engine::ScrollToStart(game);
  game.level = 1;
  game.gamestate = GameState::ready;
  return game;
}

TrialResult PlayLevel(const Game& start, const std::vector<KeyPress>& presses, long long lastPass) {
  Game game = start;
  TrialResult result;
  auto next = presses.begin();
  for (long long pass = 1; pass <= lastPass; ++pass) {
    Keys keys;
    if (next != presses.end() && next->pass == pass) keys = (next++)->keys;
    // A single level is never reloaded in a trial: it ends at the exit or a lost life.
    App::RunPass(game, keys);
    if (game.lives < kLivesAtNewGame) {
      result.lifeLostPass = pass;
      return result;
    }
    if (game.gamestate == GameState::won || game.gamestate == GameState::cleared) {
      result.cleared = true;
      result.exitPass = pass;
      return result;
    }
  }
  return result;
}

}  // namespace scamper::levels
