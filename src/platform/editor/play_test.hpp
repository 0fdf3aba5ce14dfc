#pragma once
// Test runs from the editor: the level as it stands, from its start or from any cell
// (a start put there for the run), played by the game's own pass; the keys of the run,
// where the player stood at each key, and the run kept as the level's solution.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/key_script_writer.hpp"
#include "control/keys.hpp"
#include "level/level_checks.hpp"
#include "level/level_document.hpp"
#include "level/timing_window.hpp"
#include "world/game.hpp"

namespace scamper::editwin {

// The level a test run plays: the document's, with its start tiles moved to `from` when
// given.
levels::Level TestLevelOf(const levels::LevelDocument& document,
                          std::optional<levels::CellPosition> from);

// Where a level's solution lives: solutions/NAME.keys beside level NAME.txt.
std::string SolutionPathOf(const std::string& levelPath);

// A pass of the run in which arrows were pressed, and the cell of the player's middle after it.
struct KeyMark {
  long long pass = 0;
  Keys keys;
  levels::CellPosition cell;
  long long window = 0;  // passes the key may move within, once measured; 0 before
};

struct TestRun {
  bool fromStart = true;
  bool reachedExit = false;
  bool lifeLost = false;
  long long passes = 0;  // up to the exit, when reached
  std::string script;    // the run's key script, up to the exit
  std::vector<KeyMark> marks;
};

// Takes the passes of a live test run.
class TestRunRecorder {
 public:
  explicit TestRunRecorder(bool fromStart) { run_.fromStart = fromStart; }
  // One pass played with `keys`, leaving `game`.
  void Pass(const Keys& keys, const Game& game);
  // The run as it stands; the recorder is not to be used afterwards.
  TestRun Finish();

 private:
  TestRun run_;
  KeyScriptWriter writer_;
  bool done_ = false;  // the exit was reached: later passes are not part of the run
};

// Measures the timing window of each key of a run that reached the exit without a life
// lost, and writes it into the marks; the message says why it could not.
std::optional<std::string> MeasureKeyWindows(const levels::Level& level, TestRun& run);

}  // namespace scamper::editwin
