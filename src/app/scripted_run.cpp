/*
 * Plays scripted key presses through the main loop, numbering the passes from 1 and tracing each
 * one; a failed load or the hook ends the run early.
 */
#include "app/scripted_run.hpp"

#include <string>

#include "app/main_pass.hpp"
#include "app/trace.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// "maps/level1.dat" gives "level1.dat"; without a slash, npos + 1 wraps to 0 and the whole path is
// kept.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// The trace lists the effects the pass made.
std::optional<MapError> TracedPass(Game& game, const LevelSource& levels, const Keys& keys,
                                   long long pass, std::FILE* trace) {
  // Read before the pass moves the counter, so that the difference afterwards is the pass's own
  // effects.
  const std::uint64_t spritesMadeBefore = game.spritesmade;
  auto notice = [&](const std::string& name) {
    std::fprintf(trace, "load %s\n", FileName(name).c_str());
    std::fflush(trace);
  };
  if (auto error = App::RunPass(game, levels, keys, notice)) return error;
  PrintPassTrace(trace, game, pass, spritesMadeBefore);
  return std::nullopt;
}

ScriptOutcome PlayScript(Game& game, const LevelSource& levels, const KeyScript& script,
                         std::FILE* trace, const AfterPass& afterPass) {
  ScriptOutcome outcome;
  for (const ScriptPass& step : script) {
    if (step.escape) return outcome;  // Escape held at the top of the pass: leave the loop
    for (long long i = 0; i < step.repeat; ++i) {
      // Counted before it runs, so a pass whose map load fails is included in `passes`.
      outcome.mapError = TracedPass(game, levels, step.keys, ++outcome.passes, trace);
      if (outcome.mapError) return outcome;
      if (afterPass && !afterPass(game, outcome.passes)) {
        outcome.stopped = true;
        return outcome;
      }
    }
  }
  return outcome;
}

}  // namespace scamper
