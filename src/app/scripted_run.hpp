#pragma once
// Plays a key script through the main loop's own passes and writes the replay
// trace: "load <file>" before each map load (the file name of the level's name),
// then the state after every pass.
// The replay tool and the web page's trace mode both run scripts this way, so
// their traces can be compared byte for byte.

#include <cstdio>
#include <functional>
#include <optional>

#include "app/key_script.hpp"
#include "app/level_source.hpp"
#include "world/map_loader.hpp"

namespace scamper {

struct Game;

struct ScriptOutcome {
  long long passes = 0;              // passes played
  std::optional<MapError> mapError;  // the map that could not be loaded, which ended the run
  bool stopped = false;              // the after-pass hook ended the run
};

// One pass of the main loop (App::RunPass) with its trace: "load <file>" before a
// map load, then the state after the pass, numbered `pass`. The game can write the
// trace of its live passes the same way, to compare with a replay of its run.
std::optional<MapError> TracedPass(Game& game, const LevelSource& levels, const Keys& keys,
                                   long long pass, std::FILE* trace);

// Runs after each pass and its trace; returning false ends the run there.
using AfterPass = std::function<bool(const Game& game, long long pass)>;

// Plays the script's passes in order from the game as it is, until the script
// ends, a pass holds Escape, a map cannot be loaded or `afterPass` says stop.
ScriptOutcome PlayScript(Game& game, const LevelSource& levels, const KeyScript& script,
                         std::FILE* trace, const AfterPass& afterPass = {});

}  // namespace scamper
