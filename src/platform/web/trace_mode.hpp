#pragma once
// The page's trace mode (page address ?script=KEYS): plays a key script through
// the main loop's passes as fast as it can, with no keyboard or timer, and
// publishes the same trace as the replay tool (window.scamper.trace). The canvas
// then shows the frame after pass `shot=N`, or after the last pass played.
// With timing=1 every pass is drawn and presented as in the game, and the time
// of each pass is measured (window.scamper.passTimes and a summary).

#include <string>

#include "app/level_source.hpp"
#include "render/sheet.hpp"

namespace scamper {

struct TraceRequest {
  std::string script;   // key script text, as replay reads it
  long long shot = 0;   // the pass whose frame the canvas shows; 0: the last one
  bool timing = false;  // draw and time every pass
};

// Runs the request on a new game of `levels`; the outcome goes to the page.
void RunTraceMode(const LevelSource& levels, const Sheets& sheets, const TraceRequest& request);

}  // namespace scamper
