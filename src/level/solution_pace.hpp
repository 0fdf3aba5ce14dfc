#pragma once
// How a solution spreads its keys over the level: how many there are, and the longest
// stretch the player goes without one, from the first key to the exit. A level is a
// string of decisions when no stretch is long.

#include "app/key_script.hpp"

namespace scamper::levels {

struct Stretch {
  long long from = 0;  // the pass of a key
  long long to = 0;    // the pass of the next key, or the script's last pass
  long long Passes() const { return to - from; }
};

// The longest stretch between two keys or between the last key and the script's end;
// the earliest of equal ones. Empty (0 passes) for a script without keys.
Stretch LongestStretch(const KeyTimeline& timeline);

// Keys pressed per second of play (a pass is 20 ms).
double KeysPerSecond(const KeyTimeline& timeline);

}  // namespace scamper::levels
