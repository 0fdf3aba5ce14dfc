/*
 * Plays a level many times with randomly shifted key presses and counts the clears. One generator
 * runs through all the plays, so each draws shifts of its own while the seed fixes the whole
 * series.
 */
#include "level/timing_spread.hpp"

#include <algorithm>
#include <random>
#include <vector>

#include "level/level_trial.hpp"

namespace scamper::levels {
namespace {

std::vector<KeyPress> Spread(const std::vector<KeyPress>& presses, long long spread,
                             std::mt19937_64& random) {
  std::uniform_int_distribution<long long> offset(-spread, spread);
  std::vector<KeyPress> played = presses;
  long long previous = 0;
  for (KeyPress& press : played) {
    // With presses at 10 and 11 and draws of +3 and 0, the keys land at 13 and 14. Since
    // `previous` starts at 0, the first key never comes before pass 1.
    press.pass = std::max(press.pass + offset(random), previous + 1);
    previous = press.pass;
  }
  return played;
}

}  // namespace

SpreadResult PlayWithSpread(const Game& start, const KeyTimeline& timeline,
                            const SpreadOptions& options) {
  std::mt19937_64 random(options.seed);
  const long long spread = std::max(0LL, options.spread);
  const long long lastPass = timeline.passes + spread + options.slack;
  SpreadResult result;
  for (int play = 0; play < options.plays; ++play) {
    ++result.plays;
    if (PlayLevel(start, Spread(timeline.presses, spread, random), lastPass).cleared)
      ++result.cleared;
  }
  return result;
}

}  // namespace scamper::levels
