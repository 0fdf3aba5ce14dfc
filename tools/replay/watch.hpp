#pragma once
// replay --watch: a run played in a window at the game's pace, or faster.

#include <string>

#include "app/key_script.hpp"
#include "app/level_list.hpp"

namespace scamper {

struct Watching {
  std::string gameDir;
  const KeyScript* script = nullptr;
  const LevelFiles* levels = nullptr;
  int speed = 1;  // times the game's pace
};

// Shows the run's passes in a window until it ends, Escape is held or the window
// is closed; with SCAMPER_TRACE_FILE set, writes their trace there as the game
// does. Returns the program's exit status; problems are told on standard error.
int Watch(const Watching& watching);

}  // namespace scamper
