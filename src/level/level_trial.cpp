#include "level/level_trial.hpp"

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "world/map_loader.hpp"

namespace scamper::levels {

// The state the first pass of a new game leaves before its step, the level its only one.
std::variant<Game, std::string> NewGameOn(const Level& level, const std::string& name) {
  const LevelsInMemory levels(name, level);
  Game game;
  App::NewGame(game);
  if (auto error = App::BeginPass(game, levels)) return FormatMapError(*error);
  return game;
}

TrialResult PlayLevel(const Game& start, const std::vector<KeyPress>& presses, long long lastPass) {
  Game game = start;
  const LevelsInMemory noFurtherLevels;
  TrialResult result;
  auto next = presses.begin();
  for (long long pass = 1; pass <= lastPass; ++pass) {
    Keys keys;
    if (next != presses.end() && next->pass == pass) keys = (next++)->keys;
    // A trial ends at the exit or a lost life, before a pass could ask for another level.
    App::RunPass(game, noFurtherLevels, keys);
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
