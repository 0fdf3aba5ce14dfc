#pragma once
// The marks a test run leaves on the map: each key where the player stood when it was
// pressed, with its timing window (keywindow's measure) once the run reached the exit
// with every life kept.

#include <optional>
#include <string>
#include <vector>

#include "editor/play_test.hpp"

namespace scamper::editwin {

struct KeyMark {
  editor::RunPress press;
  long long window = 0;  // passes the key may come at; 0 when not measured
};

struct RunMarks {
  std::vector<KeyMark> keys;
  std::optional<std::string> unmeasured;  // why the windows are not shown
};

RunMarks MarksOf(const editor::PlayTest& run);

}  // namespace scamper::editwin
