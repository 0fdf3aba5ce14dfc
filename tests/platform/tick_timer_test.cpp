#include "platform/tick_timer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace scamper {
namespace {

using std::chrono::milliseconds;
using Duration = TickTimer::Clock::duration;

// A clock that only moves when the test says so.
struct FakeClock {
  TickTimer::Clock::time_point now{std::chrono::hours(1)};

  TickTimer::Now Reader() {
    return [this] { return now; };
  }
  void Advance(Duration by) { now += by; }
};

TEST(TickTimer, TicksEveryFiftiethOfASecondFromItsCreation) {
  FakeClock clock;
  TickTimer timer(50, clock.Reader());
  EXPECT_FALSE(timer.TakeTicks());
  EXPECT_EQ(timer.UntilNextTick(), milliseconds(20));

  clock.Advance(milliseconds(19));
  EXPECT_FALSE(timer.TakeTicks());
  EXPECT_EQ(timer.UntilNextTick(), milliseconds(1));

  clock.Advance(milliseconds(1));
  EXPECT_EQ(timer.UntilNextTick(), Duration::zero());
  EXPECT_TRUE(timer.TakeTicks());
  EXPECT_FALSE(timer.TakeTicks());
  EXPECT_EQ(timer.UntilNextTick(), milliseconds(20));
}

TEST(TickTimer, LateTicksAreMergedAndTheScheduleKeepsItsPhase) {
  FakeClock clock;
  TickTimer timer(50, clock.Reader());
  clock.Advance(milliseconds(75));  // three ticks arrived (20, 40, 60 ms)
  EXPECT_TRUE(timer.TakeTicks());
  EXPECT_FALSE(timer.TakeTicks()) << "all three are consumed at once";
  // The next tick is the one at 80 ms, not 20 ms after the late wait.
  EXPECT_EQ(timer.UntilNextTick(), milliseconds(5));
}

TEST(WaitForNextTick, ReturnsAtOnceWhenTicksArePending) {
  FakeClock clock;
  TickTimer timer(50, clock.Reader());
  clock.Advance(milliseconds(45));
  int waits = 0;
  WaitForNextTick(timer, [&](Duration) { ++waits; });
  EXPECT_EQ(waits, 0);
  EXPECT_FALSE(timer.TakeTicks()) << "the wait consumed both pending ticks";
}

TEST(WaitForNextTick, ProcessesEventsUntilTheNextTick) {
  FakeClock clock;
  TickTimer timer(50, clock.Reader());
  clock.Advance(milliseconds(25));
  ASSERT_TRUE(timer.TakeTicks());

  // Events wake the wait early twice; each time it waits again for what is left.
  std::vector<Duration> limits;
  WaitForNextTick(timer, [&](Duration limit) {
    limits.push_back(limit);
    clock.Advance(limits.size() < 3 ? milliseconds(4) : limit);
  });
  EXPECT_EQ(limits, (std::vector<Duration>{milliseconds(15), milliseconds(11), milliseconds(7)}));
  EXPECT_FALSE(timer.TakeTicks());
}

}  // namespace
}  // namespace scamper
