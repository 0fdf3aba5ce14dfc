#pragma once
// The one line a successful compile prints about a level: its size, layers and what
// there is to pick up and reach.

#include <string>

#include "world/level_file.hpp"

namespace scamper::levels {

// "48 x 18 cells, 1 layer, 27 coins, 1 extra life, 2 checkpoints"
std::string SummaryOf(const Level& level);

}  // namespace scamper::levels
