#pragma once
// Plays one level on its own, from its load, with keys at given passes, and tells
// whether its exit was reached without a life lost.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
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

// A new game whose only level is `mapPath`, just loaded, as the first pass finds it
// before its step. Every trial starts from a copy, so the map is read once.
std::variant<Game, TrialError> LoadLevel(const std::string& mapPath);

// Runs passes 1, 2, ... from a copy of `start` (made by LoadLevel), pressing
// `presses` (in pass order) at their passes, until the exit is reached, a life is
// lost, or `lastPass` has run.
TrialResult PlayLevel(const Game& start, const std::vector<KeyPress>& presses, long long lastPass);

// LoadLevel, then PlayLevel.
std::variant<TrialResult, TrialError> PlayLevel(const std::string& mapPath,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass);

}  // namespace scamper::keywindow
