#pragma once
// Timing windows of a level's solution: for each key, by how many passes it may
// come earlier and later with the level still cleared without a life lost.
//
// A key moved by d passes counts as still working when either the key moves alone
// (every other key stays at its pass: the player waits for something in the world)
// or the keys after it move along by d too (the player keeps the rhythm of what
// follows). A key never moves onto or past the key before it, nor alone onto or
// past the key after it. A side of a window is the largest d for which every move
// of 1..d passes works; it is open when the search stopped at the level's first
// pass or at `maxShift` rather than at a move that failed.

#include <string>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "world/game.hpp"

namespace scamper::levels {

struct KeyWindow {
  KeyPress press;
  long long earlier = 0;  // passes the key may come earlier
  long long later = 0;    // passes the key may come later
  bool earlierOpen = false;
  bool laterOpen = false;
  // Passes at which the key may come: earlier + 1 + later.
  long long Size() const { return earlier + 1 + later; }
};

struct LevelWindows {
  long long exitPass = 0;  // the pass of the exit with the keys as written
  std::vector<KeyWindow> keys;
  // The key with the smallest window, or nullptr when the script has no key.
  const KeyWindow* Tightest() const;
};

struct WindowOptions {
  long long maxShift = 30;  // the search stops there on either side
  // When not 0, the search of a key stops once its window has this many passes:
  // enough to check a bound, cheaper than the whole window.
  long long enough = 0;
  // Passes a trial may run beyond the script's end (and the shift) before the
  // level counts as not cleared.
  long long slack = 200;
};

// The windows of every key, played from `start` (a game made by NewGameOn,
// level_trial.hpp). Fails when the script as written does not clear the level without
// losing a life.
std::variant<LevelWindows, std::string> MeasureWindows(const Game& start,
                                                       const KeyTimeline& timeline,
                                                       const WindowOptions& options = {});

}  // namespace scamper::levels
