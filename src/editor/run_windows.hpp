#pragma once
// The timing window of each key of a test run (keywindow's measure: at how many passes
// the key may come with the level still cleared), for the marks an editor shows where
// each key was pressed.

#include <optional>
#include <string>
#include <vector>

#include "editor/play_test.hpp"

namespace scamper::editor {

struct RunWindows {
  std::vector<long long> windows;         // per press of PlayTest::Presses(), once measured
  std::optional<std::string> unmeasured;  // why there are none
};

// Measured only for a run that reached the exit with every life kept.
RunWindows WindowsOf(const PlayTest& run);

}  // namespace scamper::editor
