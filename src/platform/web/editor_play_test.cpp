/*
 * Plays a level on the page as a test run that lives from one animation frame to the next.
 * StartPlayTest checks the level, builds the run and hands it to Start, which makes the first pass
 * and then gives ownership to the browser's frame loop. Each pass reads the keys, advances the
 * game, records the keys and draws the result. When the run ends, it is moved into the ended
 * callback and the object is deleted.
 */
#include "platform/web/editor_play_test.hpp"

#include <emscripten/html5.h>

#include <utility>
#include <variant>

#include "app/main_pass.hpp"
#include "platform/web/page.hpp"
#include "platform/web/page_controls.hpp"
#include "render/engine_draw.hpp"
#include "world/game.hpp"

namespace scamper {

levels::Level PlayTestLevel(const levels::LevelDocument& document,
                            std::optional<levels::CellPosition> start) {
  levels::Level level = levels::LevelOf(document);
  // A start outside the map is ignored and the level keeps its own start tiles.
  if (start && level.Contains(start->x, start->y)) editor::MoveStartTo(level, *start);
  return level;
}

std::optional<std::string> FirstErrorOf(const levels::LoadedLevel& loaded) {
  // Findings of lower severity are passed over, so a level with warnings alone can be played.
  for (const levels::Finding& finding : levels::CheckLevel(loaded.level)) {
    if (finding.severity == Severity::error) return levels::FormatFinding(loaded, finding);
  }
  return std::nullopt;
}

TestRunOnPage::TestRunOnPage(editor::PlayTest run, Sheets sheets, Ended ended,
                             std::vector<Keys> script)
    : run_(std::move(run)),
      sheets_(std::move(sheets)),
      ended_(std::move(ended)),
      timer_(kPassesPerSecond),
      script_(std::move(script)) {}

void TestRunOnPage::Start(std::unique_ptr<TestRunOnPage> run) {
  Page::Publish("running", 1);
  // If the run ends in its very first pass, the unique_ptr still owns it and frees it here, and no
  // loop is set up. Otherwise release() leaves the freeing to OnAnimationFrame.
  if (!run->Pass()) return;
  emscripten_request_animation_frame_loop(OnAnimationFrame, run.release());
}

int TestRunOnPage::OnAnimationFrame(double, void* self) {
  auto* run = static_cast<TestRunOnPage*>(self);
  // Between ticks the frame shown stays as it is.
  if (!run->timer_.TakeTicks()) return EM_TRUE;
  if (run->Pass()) return EM_TRUE;
  delete run;  // the loop ends with this frame; the page's keys go back to the editor
  return EM_FALSE;
}

bool TestRunOnPage::Pass() {
  // The pads are read at the top of every pass, before the pass takes its keys.
  PageControls::Poll();
  // The end is tested before the pass, so the frame on which the run ends neither advances the
  // game nor records any keys.
  if (keys_.IsHeld(GameKey::escape) || script_.Over(run_)) {
    End();
    return false;
  }
  const Keys keys = script_.Next(run_, keys_.TakePressedArrows());
  // The run and the record are given the same keys, pass by pass, so the record matches what was
  // played.
  run_.Pass(keys);
  record_.Pass(keys);
  if (AnyArrow(keys)) ++passesWithPresses_;
  Engine::Draw(run_.Now(), canvas_, sheets_);
  Page::Present(canvas_.image());
  Publish();
  return true;
}

void TestRunOnPage::End() {
  record_.End(true);
  Page::Publish("running", 0);
  // The run is moved out here, so this comes last and run_ must not be used afterwards. The page
  // already shows the run as stopped when the callback is called.
  ended_(std::move(run_));
}

// What the page's tests watch: passes made and those given an arrow press, the game
// state and the players.
void TestRunOnPage::Publish() const {
  const Game& game = run_.Now();
  Page::Publish("passes", static_cast<double>(run_.Passes()));
  Page::Publish("passesWithPresses", static_cast<double>(passesWithPresses_));
  Page::Publish("gamestate", static_cast<double>(game.gamestate));
  Page::Publish("players", static_cast<double>(game.players.size()));
}

std::optional<std::string> StartPlayTest(const levels::LevelDocument& document,
                                         const std::string& name,
                                         std::optional<levels::CellPosition> start,
                                         const Sheets& sheets, TestRunOnPage::Ended ended,
                                         std::vector<Keys> script) {
  // The checks see the level with its start already moved, so their errors are about the level as
  // it will be played.
  const levels::LoadedLevel loaded{PlayTestLevel(document, start), name, document};
  if (auto error = FirstErrorOf(loaded)) return error;
  auto run = editor::PlayTest::Start(document, start);
  if (auto* problem = std::get_if<std::string>(&run)) return name + ": " + *problem;
  // On success the first pass has been made by the time this returns. When an error is returned
  // instead, ended is never called.
  TestRunOnPage::Start(std::make_unique<TestRunOnPage>(
      std::move(std::get<editor::PlayTest>(run)), sheets, std::move(ended), std::move(script)));
  return std::nullopt;
}

}  // namespace scamper
