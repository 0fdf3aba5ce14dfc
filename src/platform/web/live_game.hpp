#pragma once
// The game played on the page: the session's pass, paced by the browser's
// animation frames instead of a blocking wait. One pass per tick of the 50 Hz
// clock started at load; late ticks are merged, never caught up, so the pace is
// the same at any display refresh rate.

#include <memory>

#include "platform/session.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/web_keyboard.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

class LiveGame {
 public:
  // `timer` was started when the page loaded.
  LiveGame(std::unique_ptr<const LevelSource> levels, Sheets sheets, TickTimer timer);

  // Runs the first pass at once, then one pass at each tick until Escape or a
  // level that cannot be loaded ends the game. The game owns itself from here.
  static void Start(std::unique_ptr<LiveGame> game);

 private:
  static int OnAnimationFrame(double time, void* self);
  // One pass of the session, shown on the page; false when the game has ended.
  bool Pass();
  void Publish() const;

  Session session_;
  TickTimer timer_;
  SoftwareCanvas canvas_;
  WebKeyboard keyboard_{session_.keys()};
  long long passes_ = 0;
  long long passesWithPresses_ = 0;
};

}  // namespace scamper
