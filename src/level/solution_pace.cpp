/*
 * Measures how densely a timeline's presses lie, as the longest gap and as a rate.
 */
#include "level/solution_pace.hpp"

#include "app/main_pass.hpp"

namespace scamper::levels {

Stretch LongestStretch(const KeyTimeline& timeline) {
  const auto& presses = timeline.presses;
  Stretch longest;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const long long to = i + 1 < presses.size() ? presses[i + 1].pass : timeline.passes;
    const Stretch stretch{.from = presses[i].pass, .to = to};
    // Strictly longer, so the earliest wins a tie: presses at 10, 30 and 50 of 60 passes give 10
    // to 30.
    if (stretch.Passes() > longest.Passes()) longest = stretch;
  }
  return longest;
}

double KeysPerSecond(const KeyTimeline& timeline) {
  if (timeline.passes == 0) return 0.0;
  return static_cast<double>(timeline.presses.size()) * kPassesPerSecond /
         static_cast<double>(timeline.passes);
}

}  // namespace scamper::levels
