#pragma once
// A game whose only level is held in memory: a new game that has just loaded it, as
// the main loop's first pass finds it before its step. The solver steps copies of
// it; its key scripts play from it exactly as `replay` plays the level from a file.

#include <string>
#include <variant>

#include "world/game.hpp"
#include "world/level_file.hpp"
#include "world/map_loader.hpp"

namespace scamper::solver {

// `name` stands for the level in messages.
std::variant<Game, MapError> NewLevelGame(const levels::Level& level, const std::string& name);

}  // namespace scamper::solver
