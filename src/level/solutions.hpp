#pragma once
// Solutions written for people: ways from the level's first pass to its exit with no
// life lost, taken from a complete search, and the choice among them of the one kindest
// to human hands: the widest tightest timing window, then the fewest passes. A window is
// measured by the caller with keywindow's measure, so that a written solution is judged
// exactly as a hand-written one.

#include <functional>
#include <optional>
#include <vector>

#include "level/level_search.hpp"
#include "level/pass_script.hpp"

namespace scamper::solver {

// Ways from the level's first pass to its exit, each different: the fewest passes; the
// fewest key presses, one key at a time; the fewest keys pressed in all. Each is found
// by a search of its own over the game's passes (states merged as in state_key.hpp) and
// is played by the game as found. `level`: the level as loaded (levels::NewGameOn).
std::vector<Passes> SolutionCandidates(const Game& level, const SearchLimits& limits = {});

// How far each key press of a way may move, in passes, with the level still cleared.
struct PressWindow {
  long long pass = 0;  // counted from 1
  long long earlier = 0;
  long long later = 0;
  long long Size() const { return earlier + 1 + later; }
};

struct Windows {
  long long exitPass = 0;  // the pass in which the way reaches the exit
  std::vector<PressWindow> presses;
};

// How the caller judges a way: whether it clears the level without losing a life (in
// any pass: a way may run on after its exit), and the windows of its presses (none
// when it does not clear the level).
struct SolutionJudge {
  std::function<bool(const Passes&)> clears;
  std::function<std::optional<Windows>(const Passes&)> measure;
};

struct Solution {
  Passes passes;                 // ending with the pass that reaches the exit
  long long tightestWindow = 0;  // passes; 0 for a way without keys
};

// Each candidate with its presses moved towards the middle of their windows while that
// widens its tightest window; then the one with the widest tightest window and, of
// those, the fewest passes. None when no candidate clears the level.
std::optional<Solution> ChooseSolution(const std::vector<Passes>& candidates,
                                       const SolutionJudge& judge);

}  // namespace scamper::solver
