#pragma once
// The run of the game played on the page, kept for "Download this run": stamped
// with the page's levels as the desktop stamps its own (app/run_header.hpp), its
// passes written as a key script folded as the desktop folds them. The text is
// kept by the page (run-file.js), so that it can still be downloaded once the game
// has stopped.

#include <string>

#include "app/key_script_writer.hpp"
#include "control/keys.hpp"

namespace scamper {

// The page's game folder: the root of its packaged files.
inline constexpr const char* kPageGameFolder = ".";

class PageRun {
 public:
  // A new run on the page, its header first.
  PageRun();

  // One pass played with `keys`.
  void Pass(const Keys& keys);
  // The game ended: Escape held, or otherwise.
  void End(bool escape);

 private:
  KeyScriptWriter writer_;
};

// The header of a run played on the page now: the game's version, the date and
// the page's levels.
std::string PageRunHeader();

}  // namespace scamper
