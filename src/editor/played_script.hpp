#pragma once
// A test run that plays a script (the solver's solution) instead of the author's keys:
// the keys of each pass, and when the run is over. After the exit it goes on for a second,
// so that the author sees the level cleared, before the editor comes back.

#include <vector>

#include "control/keys.hpp"
#include "editor/play_test.hpp"

namespace scamper::editor {

class PlayedScript {
 public:
  PlayedScript() = default;
  explicit PlayedScript(std::vector<Keys> keys) : keys_(std::move(keys)) {}

  // The keys of the run's next pass: the script's, or `pressed` when there is none.
  Keys Next(const PlayTest& run, Keys pressed) const;
  // Whether the scripted run is over: a second after its exit, or after its keys ran out.
  // Asked once a pass; never over without a script.
  bool Over(const PlayTest& run);

 private:
  std::vector<Keys> keys_;
  long long clearedFor_ = 0;  // passes since the exit was reached
};

}  // namespace scamper::editor
