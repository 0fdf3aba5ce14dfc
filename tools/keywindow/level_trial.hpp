#pragma once
// Plays one level on its own, from its load, with keys at given passes, and tells
// whether its exit was reached without a life lost.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "app/level_source.hpp"
#include "world/game.hpp"

namespace scamper::keywindow {

struct TrialResult {
  bool cleared = false;        // the exit was reached with every life kept
  long long exitPass = 0;      // the pass in which it was reached, when cleared
  long long lifeLostPass = 0;  // the pass in which a life was lost, or 0
};

struct TrialError {
  std::string message;
};

// A new game of `levels` with its first level just loaded, as the first pass finds
// it before its step. Every trial starts from a copy, so the level is loaded once.
std::variant<Game, TrialError> LoadLevel(const LevelSource& levels);

// Runs passes 1, 2, ... from a copy of `start` (made by LoadLevel from `levels`),
// pressing `presses` (in pass order) at their passes, until the exit is reached, a
// life is lost, or `lastPass` has run.
TrialResult PlayLevel(const Game& start, const LevelSource& levels,
                      const std::vector<KeyPress>& presses, long long lastPass);

// LoadLevel, then PlayLevel.
std::variant<TrialResult, TrialError> PlayLevel(const LevelSource& levels,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass);

}  // namespace scamper::keywindow
