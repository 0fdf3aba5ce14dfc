#include "level_trial.hpp"

#include "app/main_pass.hpp"

namespace scamper::keywindow {

std::variant<Game, TrialError> LoadLevel(const std::string& mapPath) {
  Game game;
  game.maps = {mapPath};
  game.levelcount = 1;
  game.gamestate = GameState::newgame;
  if (auto error = App::BeginPass(game)) return TrialError{error->message};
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

std::variant<TrialResult, TrialError> PlayLevel(const std::string& mapPath,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass) {
  auto loaded = LoadLevel(mapPath);
  if (auto* error = std::get_if<TrialError>(&loaded)) return *error;
  return PlayLevel(std::get<Game>(loaded), presses, lastPass);
}

}  // namespace scamper::keywindow
