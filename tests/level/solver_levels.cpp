/*
 * Builds a test level from rows, starts a game on it, and turns the problem text of a failed start
 * into an exception.
 */
#include "solver_levels.hpp"

#include <stdexcept>
#include <variant>

#include "level/level_trial.hpp"
#include "support/test_map.hpp"

namespace scamper::test {

Game SolverGame(const std::vector<std::string>& rows, int autoonOfLayer1) {
  auto game = levels::NewGameOn(TestLevel(rows, autoonOfLayer1), "test level");
  if (auto* problem = std::get_if<std::string>(&game)) throw std::runtime_error(*problem);
  return std::get<Game>(std::move(game));
}

}  // namespace scamper::test
