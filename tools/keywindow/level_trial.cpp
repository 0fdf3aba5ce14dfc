/*
 * Steps a copied game pass by pass with scripted keys and reports how the run ended. Loading gives
 * either a game ready to play or a worded error, and the overload without a start game chains
 * loading and playing.
 */
#include "level_trial.hpp"

#include "app/main_pass.hpp"

namespace scamper::keywindow {

std::variant<Game, TrialError> LoadLevel(const LevelSource& levels) {
  Game game;
  App::NewGame(game);
  if (auto error = App::BeginPass(game, levels)) return TrialError{FormatMapError(*error)};
  return game;
}

TrialResult PlayLevel(const Game& start, const LevelSource& levels,
                      const std::vector<KeyPress>& presses, long long lastPass) {
  Game game = start;
  TrialResult result;
  auto next = presses.begin();
  for (long long pass = 1; pass <= lastPass; ++pass) {
    Keys keys;
    // One press at most is taken per pass, and only when its pass matches. Passes must therefore
    // rise strictly: with presses at 3, 3 and 7, the second 3 would still be waiting at pass 4 and
    // hold back the 7.
    if (next != presses.end() && next->pass == pass) keys = (next++)->keys;
    // A trial ends at the exit or a lost life, before the pass could load another level.
    App::RunPass(game, levels, keys);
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

std::variant<TrialResult, TrialError> PlayLevel(const LevelSource& levels,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass) {
  auto loaded = LoadLevel(levels);
  if (auto* error = std::get_if<TrialError>(&loaded)) return *error;
  return PlayLevel(std::get<Game>(loaded), levels, presses, lastPass);
}

}  // namespace scamper::keywindow
