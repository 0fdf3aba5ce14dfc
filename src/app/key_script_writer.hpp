#pragma once
// Writes the passes of a live game as a key script (app/key_script.hpp) while it is
// played: one line per run of equal passes, folded with "*N". A run of equal passes
// is written when it ends, or once it has lasted kLongestFold passes (a second at
// the game's pace), so that a game that stops without warning loses at most its
// last second.

#include <optional>
#include <string>

#include "control/keys.hpp"

namespace scamper {

class KeyScriptWriter {
 public:
  static constexpr long long kLongestFold = 50;

  // Takes one pass; returns the script text that is now final (often none).
  std::string Pass(const Keys& keys);
  // The run ends: returns the rest of the text, with the "E" line of Escape held
  // when `escape` (a game closed otherwise just stops).
  std::string End(bool escape);

 private:
  std::string TakePending();

  std::optional<std::string> pending_;  // the keys of the run of equal passes not yet written
  long long count_ = 0;
};

// "U", "DL", "." ...: a pass's keys as the script writes them.
std::string KeyLetters(const Keys& keys);

}  // namespace scamper
