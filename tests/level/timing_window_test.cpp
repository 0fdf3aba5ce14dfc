// The timing-window search, checked against a full scan of every shift.

#include "level/timing_window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_script.hpp"
#include "level/level_trial.hpp"
#include "support/spike_room.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"

namespace scamper {
namespace {

using levels::KeyWindow;
using levels::LevelWindows;

using test::kSpikeRoom;
using test::kSpikeRoomSolution;

// Throws if the script does not parse, so a mistyped key script stops the test rather than playing
// an empty timeline.
KeyTimeline Timeline(const std::string& text) {
  return TimelineOf(std::get<KeyScript>(ParseKeyScript(text)));
}

// The spike room, loaded into a new game.
Game SpikeRoom() {
  const auto level = levels::DecodeLevel(test::MapBytes(kSpikeRoom));
  return std::get<Game>(levels::NewGameOn(std::get<levels::Level>(level), "spikes"));
}

bool ClearsWith(const Game& map, std::vector<KeyPress> presses) {
  return levels::PlayLevel(map, presses, 2000).cleared;
}

// Whether key `index` moved by `shift` passes clears the level, alone or with the
// keys after it, scanned without the search's shortcuts.
bool ShiftWorks(const Game& map, const KeyTimeline& timeline, std::size_t index, long long shift) {
  // Moved alone, the key must stay strictly between its neighbours and not fall before pass 1.
  // With presses in passes 10, 20 and 30, moving the second by 10 lands on the third, so only the
  // move along with the later keys is left to try.
  std::vector<KeyPress> alone = timeline.presses;
  alone[index].pass += shift;
  const bool aloneFits = alone[index].pass >= 1 &&
                         (index == 0 || alone[index].pass > alone[index - 1].pass) &&
                         (index + 1 == alone.size() || alone[index].pass < alone[index + 1].pass);
  if (aloneFits && ClearsWith(map, alone)) return true;
  // The later keys move by the same amount and keep their distances, so only the gap to the key
  // before can close: the second key above and its follower go to 30 and 40.
  std::vector<KeyPress> along = timeline.presses;
  for (std::size_t i = index; i < along.size(); ++i) along[i].pass += shift;
  return (index == 0 || along[index].pass > along[index - 1].pass) && ClearsWith(map, along);
}

TEST(KeyWindow, EachSideEndsAtTheFirstShiftThatFails) {
  const Game map = SpikeRoom();
  const KeyTimeline timeline = Timeline(kSpikeRoomSolution);
  ASSERT_EQ(timeline.presses.size(), 3u);

  const auto measured = levels::MeasureWindows(map, timeline, {.maxShift = 40});
  ASSERT_TRUE(std::holds_alternative<LevelWindows>(measured)) << std::get<std::string>(measured);
  const auto& windows = std::get<LevelWindows>(measured);
  EXPECT_EQ(windows.exitPass, timeline.passes);
  ASSERT_EQ(windows.keys.size(), 3u);
  // Starts at 1, since the spawn key's window is bounded differently and is checked after the
  // loop.
  for (std::size_t i = 1; i < windows.keys.size(); ++i) {
    const KeyWindow& key = windows.keys[i];
    SCOPED_TRACE("key in pass " + std::to_string(key.press.pass));
    EXPECT_GT(key.Size(), 1);
    // 40 passes to each side and the key's own make 81, the size of a window no failure cut short.
    EXPECT_LT(key.Size(), 81) << "a jump over a spike has a window that ends";
    for (long long d = 1; d <= key.earlier; ++d) EXPECT_TRUE(ShiftWorks(map, timeline, i, -d));
    for (long long d = 1; d <= key.later; ++d) EXPECT_TRUE(ShiftWorks(map, timeline, i, d));
    // An open side ended without a failing shift, at the search's limit or the first pass, so
    // there is no failure to look for beyond it.
    if (!key.earlierOpen) {
      EXPECT_FALSE(ShiftWorks(map, timeline, i, -key.earlier - 1));
    }
    if (!key.laterOpen) {
      EXPECT_FALSE(ShiftWorks(map, timeline, i, key.later + 1));
    }
  }
  // The spawn key cannot come before the first pass, and the rest follows it later on.
  EXPECT_EQ(windows.keys[0].earlier, 0);
  EXPECT_TRUE(windows.keys[0].earlierOpen);
  EXPECT_EQ(windows.keys[0].later, 40);
  EXPECT_TRUE(windows.keys[0].laterOpen);
  const KeyWindow* tightest = windows.Tightest();
  ASSERT_NE(tightest, nullptr);
  EXPECT_EQ(tightest->Size(), std::min(windows.keys[1].Size(), windows.keys[2].Size()));
}

TEST(KeyWindow, RefusesASolutionThatFails) {
  const Game map = SpikeRoom();
  const auto onTheSpike = levels::MeasureWindows(map, Timeline("R\n.*200\n"));
  ASSERT_TRUE(std::holds_alternative<std::string>(onTheSpike));
  EXPECT_NE(std::get<std::string>(onTheSpike).find("lose a life in pass"), std::string::npos);
  // The refusal must give its own reason here, so that a run short of the exit is not reported as
  // a lost life.
  const auto tooShort =
      levels::MeasureWindows(map, Timeline("R\n.*45\nU\n.*95\nU\n"), {.maxShift = 5, .slack = 10});
  ASSERT_TRUE(std::holds_alternative<std::string>(tooShort));
  EXPECT_NE(std::get<std::string>(tooShort).find("do not reach the exit"), std::string::npos);
}

}  // namespace
}  // namespace scamper
