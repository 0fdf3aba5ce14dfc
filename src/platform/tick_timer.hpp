#pragma once
// The game's pace: a periodic timer counted from its creation on a monotonic
// clock, and the wait for its next tick. Late ticks are merged, never caught up.

#include <chrono>
#include <cstdint>
#include <functional>

namespace scamper {

class TickTimer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  // Starts ticking now: tick k arrives k periods after this call.
  explicit TickTimer(int ticksPerSecond, Now now = Clock::now);

  // Consumes every tick that has arrived; false when none was pending.
  bool TakeTicks();
  // How long until a tick is pending; zero when one already is.
  Clock::duration UntilNextTick() const;

 private:
  std::int64_t ArrivedTicks() const;

  Now now_;
  Clock::time_point start_;
  Clock::duration period_;
  std::int64_t consumed_ = 0;
};

// Processes window events for at most the given time.
using EventWait = std::function<void(TickTimer::Clock::duration)>;

// Returns at once when ticks are pending, else lets `waitForEvents` run until
// one arrives; either way every pending tick is consumed.
void WaitForNextTick(TickTimer& timer, const EventWait& waitForEvents);

}  // namespace scamper
