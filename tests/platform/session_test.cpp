// The session's pass, which the desktop window and the web page both run: the keys
// their devices feed, App::RunPass and the frame, and nothing else. A twin game played
// by App::RunPass and Engine::Draw directly, as replay and the page's trace mode play,
// must stay equal to it pass after pass, frame after frame.

#include "platform/session.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "render/engine_draw.hpp"
#include "render/software_canvas.hpp"
#include "support/coded_sheets.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

const std::vector<std::string> kLevel = {
    "##########", "#........#", "#.S....E.#", "#........#", "##########",
};

std::unique_ptr<LevelsInMemory> TwoLevels() {
  auto levels = std::make_unique<LevelsInMemory>("one.dat", test::TestLevel(kLevel));
  levels->Add("two.dat", test::TestLevel(kLevel));
  return levels;
}

class SessionPass : public ::testing::Test {
 protected:
  PassOutcome Pass() { return session.Pass(canvas); }

  Session session{TwoLevels(), test::CodedSheets()};
  SoftwareCanvas canvas{kCanvasWidth, kCanvasHeight};
};

TEST_F(SessionPass, IsTheMainPassAndItsFrame) {
  const auto levels = TwoLevels();
  const Sheets sheets = test::CodedSheets();
  Game twin;
  App::NewGame(twin);
  SoftwareCanvas twinCanvas(kCanvasWidth, kCanvasHeight);
  // Spawn, run to the exit, go on to the second level, spawn and run to the win.
  for (int pass = 1; pass <= 200; ++pass) {
    Keys keys;
    if (pass == 2 || pass == 100 || pass == 102) {
      session.keys().KeyDown(GameKey::right, false);
      session.keys().KeyUp(GameKey::right);
      keys.right = true;
    }
    const PassOutcome outcome = Pass();
    ASSERT_EQ(outcome.end, PassEnd::played) << outcome.error;
    EXPECT_EQ(outcome.keys.right, keys.right);
    ASSERT_FALSE(App::RunPass(twin, *levels, keys));
    Engine::Draw(twin, twinCanvas, sheets);
    ASSERT_EQ(session.game().clock, twin.clock) << "pass " << pass;
    ASSERT_EQ(session.game().gamestate, twin.gamestate) << "pass " << pass;
    ASSERT_EQ(session.game().level, twin.level) << "pass " << pass;
    ASSERT_TRUE(canvas.image().rgba == twinCanvas.image().rgba) << "pass " << pass;
  }
  EXPECT_EQ(session.game().level, 2);
  EXPECT_EQ(session.game().levelcount, 2);
  EXPECT_EQ(session.game().gamestate, GameState::won);
}

TEST_F(SessionPass, EscapeHeldOrACloseLeavesBeforeThePass) {
  ASSERT_EQ(Pass().end, PassEnd::played);
  const std::int64_t clock = session.game().clock;
  EXPECT_EQ(session.Pass(canvas, true).end, PassEnd::left);
  session.keys().KeyDown(GameKey::escape, false);
  EXPECT_EQ(Pass().end, PassEnd::left);
  EXPECT_EQ(session.game().clock, clock) << "no step was run";
  session.keys().KeyUp(GameKey::escape);
  EXPECT_EQ(Pass().end, PassEnd::played);
}

TEST(SessionErrors, ALevelThatCannotBeLoadedEndsThePassNamingIt) {
  test::Bytes cut = test::MapBytes(kLevel);
  cut.resize(cut.size() - 3);
  auto levels = std::make_unique<LevelsInMemory>();
  levels->Add("maps/cut.dat", cut);
  Session session(std::move(levels), test::CodedSheets());
  SoftwareCanvas canvas(kCanvasWidth, kCanvasHeight);
  const PassOutcome outcome = session.Pass(canvas);
  EXPECT_EQ(outcome.end, PassEnd::failed);
  EXPECT_EQ(outcome.error, "maps/cut.dat: Error reading from stream");
}

}  // namespace
}  // namespace scamper
