#pragma once
// The solver's solution of the level being edited (what `mapc solve` writes), to be
// played as a test run: the keys of each pass from the level's first.

#include <atomic>
#include <string>
#include <vector>

#include "control/keys.hpp"
#include "level/level_document.hpp"

namespace scamper::editor {

struct SolverRun {
  std::vector<Keys> passes;  // the solution's keys, pass by pass; empty when there is none
  std::string problem;       // why there is none
  bool cancelled = false;    // `cancel` stopped the search: it says nothing of the level
};

// Solves a copy of `document`, stopping soon once `cancel` is set.
SolverRun SolveDocument(const levels::LevelDocument& document, const std::atomic<bool>& cancel);

}  // namespace scamper::editor
