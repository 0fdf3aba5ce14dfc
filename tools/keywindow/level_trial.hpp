#pragma once
// Plays one level on its own, from its load, with keys at given passes, and tells
// whether its exit was reached without a life lost.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"

namespace scamper::keywindow {

struct TrialResult {
  bool cleared = false;        // the exit was reached with every life kept
  long long exitPass = 0;      // the pass in which it was reached, when cleared
  long long lifeLostPass = 0;  // the pass in which a life was lost, or 0
};

struct TrialError {
  std::string message;
};

// Runs passes 1, 2, ... of a new game whose only level is `mapPath`, pressing
// `presses` (in pass order) at their passes, until the exit is reached, a life is
// lost, or `lastPass` has run.
std::variant<TrialResult, TrialError> PlayLevel(const std::string& mapPath,
                                                const std::vector<KeyPress>& presses,
                                                long long lastPass);

}  // namespace scamper::keywindow
