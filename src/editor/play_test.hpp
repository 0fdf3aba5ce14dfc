#pragma once
// Play-testing the level being edited, without any device: a game made from the
// document exactly as the game would load it, played from the level's start or from a
// cell the author picks (a start put there for this run only), one pass at a time with
// the keys the window or the page turns its input into. The keys of the run are kept:
// as a key script that can become the level's solution, and as presses pinned to the
// cell where the player stood, for the timing windows' marks.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script_writer.hpp"
#include "control/keys.hpp"
#include "level/level_checks.hpp"
#include "level/level_document.hpp"
#include "world/game.hpp"

namespace scamper::editor {

// A pass of the run in which a key was pressed, and the cell the player stood in after it.
struct RunPress {
  long long pass = 0;  // counted from 1, the first pass after the level's load
  Keys keys;
  levels::CellPosition cell;
};

// Makes `cell`, which must lie in the level, its only start, over the cell's terrain.
void MoveStartTo(levels::Level& level, levels::CellPosition cell);

class PlayTest {
 public:
  // A run from the level's start, or from `from`; the message says why it cannot start.
  static std::variant<PlayTest, std::string> Start(
      const levels::LevelDocument& document,
      std::optional<levels::CellPosition> from = std::nullopt);

  // One pass of the game with the keys pressed since the one before; none once the
  // exit is reached.
  void Pass(const Keys& keys);

  // The game as it is now, to draw.
  const Game& Now() const { return game_; }
  // The game at the level's load, before the first pass (what timing windows start from).
  const Game& AtLoad() const { return start_; }

  bool FromLevelStart() const { return fromLevelStart_; }
  bool Cleared() const;  // the exit was reached: the run is over
  bool LifeLost() const { return lifeLost_; }
  long long Passes() const { return passes_; }
  const std::vector<RunPress>& Presses() const { return presses_; }

  // The keys of the run so far as a key script, one line per run of equal passes.
  std::string KeyScriptText() const;

 private:
  PlayTest(Game start, bool fromLevelStart);

  Game start_;
  Game game_;
  bool fromLevelStart_ = true;
  bool lifeLost_ = false;
  long long passes_ = 0;
  std::vector<RunPress> presses_;
  KeyScriptWriter writer_;
  std::string script_;
};

// Where the solution of the level at `levelPath` is kept: solutions/NAME.keys beside it
// (levels/03-x.txt -> levels/solutions/03-x.keys).
std::string SolutionPathOf(const std::string& levelPath);

// Only a run from the level's start that reached the exit with every life kept is a
// solution: why `run` is none, or nothing when it is one.
std::optional<std::string> WhyNoSolution(const PlayTest& run);

// The text of the solution `run` makes for the level at `levelPath`, a comment naming the
// level first: what SaveSolution writes.
std::string SolutionText(const PlayTest& run, const std::string& levelPath);

// Writes the run's keys (atomically) as the solution of the level at `levelPath`; the
// reason when the run is none (WhyNoSolution), or the file could not be written.
std::optional<std::string> SaveSolution(const PlayTest& run, const std::string& levelPath);

}  // namespace scamper::editor
