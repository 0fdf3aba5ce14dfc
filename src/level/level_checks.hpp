#pragma once
// What a level needs to be played (errors) and what a designer likely did not mean
// (warnings). Used by `mapc check`, by `mapc compile` and by the shipped-level tests.
// What needs the player's physics is played out by the game's own step.

#include <optional>
#include <string>
#include <vector>

#include "world/diagnostic.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

struct CellPosition {
  int x = 0;
  int y = 0;
  bool operator==(const CellPosition&) const = default;
};

struct Finding {
  Severity severity = Severity::error;
  std::optional<CellPosition> cell;  // none when it concerns the level as a whole
  std::string message;
};

// Every finding, errors and warnings mixed, in a stable order.
std::vector<Finding> CheckLevel(const Level& level);

bool HasErrors(const std::vector<Finding>& findings);

// The spawn cell of the level as it starts: the first start tile of the object grid
// in reading order.
std::optional<CellPosition> FindStartCell(const Level& level);
// Whether some cell's object is an exit.
bool HasExitTile(const Level& level);

}  // namespace scamper::levels
