#pragma once
// A game as a front end plays it: the game, the source of its levels, the sheets it
// is drawn with and the keys its devices feed. The desktop window and the web page
// run the same pass of it; they differ only in their device tables (what turns their
// events into the game's keys) and in their pace: the desktop waits for the timer's
// next tick after each pass, the page is called back at every animation frame and
// runs a pass when a tick has come.

#include <cstdio>
#include <memory>
#include <string>

#include "app/level_source.hpp"
#include "platform/key_state.hpp"
#include "render/sheet.hpp"
#include "world/game.hpp"

namespace scamper {

class Canvas;

enum class PassEnd {
  played,  // the frame is drawn; the loop goes on
  left,    // Escape was held or the window's close asked for: nothing drawn
  failed,  // a level could not be loaded: nothing drawn
};

struct PassOutcome {
  PassEnd end = PassEnd::played;
  Keys keys;          // the arrows the pass took
  std::string error;  // when failed: the level and its problem (FormatMapError)
};

class Session {
 public:
  // A new game of `levels`: the first pass loads the first level.
  Session(std::unique_ptr<const LevelSource> levels, Sheets sheets);

  // From now on each pass also writes the replay trace (app/scripted_run.hpp) to
  // `trace`, to be compared with a replay of the game's run; null stops it.
  void TraceTo(std::FILE* trace) { trace_ = trace; }

  // Where the devices' events go.
  KeyState& keys() { return keys_; }
  const Game& game() const { return game_; }

  // One pass of the game's loop: unless Escape is held or `closeRequested`, the
  // arrows pressed since the previous pass go to App::RunPass, and the frame is
  // drawn on `canvas` for the front end to present.
  PassOutcome Pass(Canvas& canvas, bool closeRequested = false);

 private:
  Game game_;
  std::unique_ptr<const LevelSource> levels_;
  Sheets sheets_;
  KeyState keys_;
  std::FILE* trace_ = nullptr;
  long long passes_ = 0;
};

}  // namespace scamper
