#pragma once
// Small levels for the solver's tests, written as rows of characters (the legend of
// support/test_map.hpp), in a game as the main loop's first pass finds it.

#include <string>
#include <vector>

#include "world/game.hpp"

namespace scamper::test {

// NewGameOn of TestLevel(rows); throws when the level cannot be loaded.
Game SolverGame(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);

}  // namespace scamper::test
