#pragma once
// Plays one level on its own, from its load, with keys at given passes, and tells
// whether its exit was reached without a life lost.

#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "world/game.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

struct TrialResult {
  bool cleared = false;        // the exit was reached with every life kept
  long long exitPass = 0;      // the pass in which it was reached, when cleared
  long long lifeLostPass = 0;  // the pass in which a life was lost, or 0
};

// A new game whose only level is `level`, just loaded, as the first pass of a game finds
// it before its step; `name` stands for the level in messages. Every trial starts from a
// copy, so the level is loaded once. The message says why the game cannot load it.
std::variant<Game, std::string> NewGameOn(const Level& level, const std::string& name);

// Runs passes 1, 2, ... from a copy of `start` (made by NewGameOn), pressing
// `presses` (in pass order) at their passes, until the exit is reached, a life is
// lost, or `lastPass` has run.
TrialResult PlayLevel(const Game& start, const std::vector<KeyPress>& presses, long long lastPass);

}  // namespace scamper::levels
