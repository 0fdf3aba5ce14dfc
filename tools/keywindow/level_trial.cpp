#include "level_trial.hpp"

#include "app/main_pass.hpp"
#include "world/game.hpp"

namespace scamper::keywindow {

std::variant<TrialResult, TrialError> PlayLevel(const std::string& mapPath,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass) {
  Game game;
  game.maps = {mapPath};
  game.levelcount = 1;
  game.gamestate = GameState::newgame;
  TrialResult result;
  auto next = presses.begin();
  for (long long pass = 1; pass <= lastPass; ++pass) {
    Keys keys;
    if (next != presses.end() && next->pass == pass) keys = (next++)->keys;
    if (auto error = App::RunPass(game, keys)) return TrialError{error->message};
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

}  // namespace scamper::keywindow
