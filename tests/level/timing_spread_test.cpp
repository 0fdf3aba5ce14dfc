// Plays of a solution with every key a few passes off at random.

#include "level/timing_spread.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/key_script.hpp"
#include "level/level_trial.hpp"
#include "support/spike_room.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"

namespace scamper {
namespace {

// The spike room's two jumps do not depend on each other: each clears its spike within its
// own window, whatever the other key does within its.
TEST(TimingSpread, ClearsEveryPlayWithinTheWindowsAndFewerBeyondThem) {
  const auto level = levels::DecodeLevel(test::MapBytes(test::kSpikeRoom));
  const Game room = std::get<Game>(levels::NewGameOn(std::get<levels::Level>(level), "spikes"));
  const KeyTimeline timeline =
      TimelineOf(std::get<KeyScript>(ParseKeyScript(test::kSpikeRoomSolution)));

  const struct {
    long long spread;
    bool allClear;
  } cases[] = {{0, true}, {3, true}, {40, false}};
  for (const auto& c : cases) {
    const levels::SpreadOptions options{.spread = c.spread, .plays = 100, .seed = 7};
    const levels::SpreadResult result = levels::PlayWithSpread(room, timeline, options);
    EXPECT_EQ(result.plays, 100);
    if (c.allClear) {
      EXPECT_EQ(result.cleared, 100) << "spread " << c.spread;
    } else {
      EXPECT_GT(result.cleared, 0) << "spread " << c.spread;
      EXPECT_LT(result.cleared, 100) << "spread " << c.spread;
    }
    EXPECT_EQ(levels::PlayWithSpread(room, timeline, options).cleared, result.cleared)
        << "the same seed plays the same keys";
  }
}

}  // namespace
}  // namespace scamper
