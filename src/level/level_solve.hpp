#pragma once
// The solution `mapc solve` writes and the editor plays: the candidates of solutions.hpp,
// each judged exactly as keywindow judges a hand-written key script.

#include <optional>

#include "level/solutions.hpp"

namespace scamper::solver {

// How keywindow judges a way through `level` (kept alive by the caller): played alone
// from its load, the level cleared without a life lost, and the window of each key.
SolutionJudge KeywindowJudge(const Game& level);

// The way through `level` (levels::NewGameOn) kindest to human hands; none when no way
// leads from the start to the exit, or when the limits stopped the search or the choice.
std::optional<Solution> SolveLevel(const Game& level, const SearchLimits& limits = {});

}  // namespace scamper::solver
