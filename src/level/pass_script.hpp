#pragma once
// A way through a level as the keys of each pass from the level's first pass, and
// its key script for `replay`, `keywindow` and `mapc compile --solution`.

#include <string>
#include <vector>

#include "app/key_script.hpp"
#include "level/key_choice.hpp"

namespace scamper::solver {

using Passes = std::vector<KeyChoice>;

// The script: each comment as a "# " line, then one line per run of equal passes,
// folded as "KEYS*N" when the run is longer than one pass.
std::string ScriptOf(const Passes& passes, const std::vector<std::string>& comments = {});

// The passes of a script that holds no Escape.
Passes PassesOf(const KeyTimeline& timeline);

// The timeline keywindow measures, of `passes`.
KeyTimeline TimelineOfPasses(const Passes& passes);

}  // namespace scamper::solver
