/*
 * Derives ticks from the time elapsed since construction, so a slow pass does not shift the
 * schedule of later ones.
 */
#include "platform/tick_timer.hpp"

#include <utility>

namespace scamper {

TickTimer::TickTimer(int ticksPerSecond, Now now)
    : now_(std::move(now)),
      start_(now_()),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
              ticksPerSecond) {}

bool TickTimer::TakeTicks() {
  const std::int64_t arrived = ArrivedTicks();
  if (arrived == consumed_) {
    return false;
  }
  // Jumping to the newest count merges late ticks: at 50 ticks per second, a call at 65 ms after
  // one at 20 ms moves consumed_ from 1 to 3.
  consumed_ = arrived;
  return true;
}

TickTimer::Clock::duration TickTimer::UntilNextTick() const {
  const Clock::time_point next = start_ + (consumed_ + 1) * period_;
  const Clock::duration left = next - now_();
  return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

std::int64_t TickTimer::ArrivedTicks() const { return (now_() - start_) / period_; }

void WaitForNextTick(TickTimer& timer, const EventWait& waitForEvents) {
  while (!timer.TakeTicks()) {
    waitForEvents(timer.UntilNextTick());
  }
}

}  // namespace scamper
