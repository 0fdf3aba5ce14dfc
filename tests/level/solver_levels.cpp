#include "solver_levels.hpp"

#include <stdexcept>
#include <variant>

#include "level/level_game.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"

namespace scamper::test {

levels::Level LevelOf(const std::vector<std::string>& rows, int autoonOfLayer1) {
  auto decoded = levels::DecodeLevel(MapBytes(rows, autoonOfLayer1));
  if (auto* error = std::get_if<levels::BinaryError>(&decoded))
    throw std::runtime_error(error->message);
  return std::get<levels::Level>(std::move(decoded));
}

Game SolverGame(const std::vector<std::string>& rows, int autoonOfLayer1) {
  auto game = solver::NewLevelGame(LevelOf(rows, autoonOfLayer1), "test level");
  if (auto* error = std::get_if<MapError>(&game)) throw std::runtime_error(error->message);
  return std::get<Game>(std::move(game));
}

}  // namespace scamper::test
