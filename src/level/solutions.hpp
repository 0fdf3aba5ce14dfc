#pragma once
// Solutions written for people: ways from the level's first pass to its exit with no
// life lost, taken from a complete search, and the choice among them of the one
// kindest to human hands: the widest tightest timing window, then the fewest passes.
// The window is measured by the caller (keywindow's measure), so that the choice
// judges a way exactly as the tools judge a hand-written solution.

#include <functional>
#include <optional>
#include <vector>

#include "level/level_search.hpp"
#include "level/pass_script.hpp"

namespace scamper::solver {

// Ways to the exit found in the search from the start, each different: the fewest
// passes; the fewest key presses, one key at a time where that is possible; ...
std::vector<Passes> SolutionCandidates(LevelSearch& search);

// The tightest timing window of a way in passes, or none when it does not clear the
// level without losing a life.
using WindowMeasure = std::function<std::optional<long long>(const Passes&)>;

struct Solution {
  Passes passes;
  long long tightestWindow = 0;
};

// The way with the widest tightest window, then the fewest passes; none when no
// candidate clears the level.
std::optional<Solution> ChooseSolution(const std::vector<Passes>& candidates,
                                       const WindowMeasure& measure);

}  // namespace scamper::solver
