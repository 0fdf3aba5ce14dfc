#pragma once
// The game played on the page: the session's pass, paced by the browser's
// animation frames instead of a blocking wait. One pass per tick of the 50 Hz
// clock started at load; late ticks are merged, never caught up, so the pace is
// the same at any display refresh rate.

#include <memory>
#include <optional>

#include "platform/session.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/page_run.hpp"
#include "platform/web/watched_run.hpp"
#include "platform/web/web_keyboard.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

class LiveGame {
 public:
  // `timer` was started when the page loaded. With `watched`, the run is played in
  // place of the page's keys (Escape still stops it).
  LiveGame(std::unique_ptr<const LevelSource> levels, Sheets sheets, TickTimer timer,
           std::optional<WatchedRun> watched = std::nullopt);

  // Runs the first pass at once, then one pass at each tick until Escape or a
  // level that cannot be loaded ends the game. The game owns itself from here.
  static void Start(std::unique_ptr<LiveGame> game);

 private:
  static int OnAnimationFrame(double time, void* self);
  // One pass of the session, shown on the page; false when the game has ended.
  bool Pass();
  // The watched run's next pass, in place of the page's keys; false when it is over.
  bool FeedWatchedPass();
  void Stop(bool escape);
  void Publish() const;

  Session session_;
  TickTimer timer_;
  SoftwareCanvas canvas_;
  std::optional<WatchedRun> watched_;
  // While a run is watched the page's keys go here, where only Escape is read.
  KeyState pageKeys_;
  WebKeyboard keyboard_{watched_ ? pageKeys_ : session_.keys()};
  PageRun run_;
  long long passes_ = 0;
  long long passesWithPresses_ = 0;
};

}  // namespace scamper
