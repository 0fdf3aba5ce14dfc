#include "platform/web/live_game.hpp"

#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "platform/web/page.hpp"
#include "platform/web/page_controls.hpp"

namespace scamper {
namespace {

constexpr const char* kPlaying = "Arrow keys to play, Escape to quit.";
constexpr const char* kWatching = "Playing the run dropped on the page. Escape to stop.";
constexpr const char* kEnded = "The game has ended.";
constexpr const char* kWatched = "The run has been played.";

}  // namespace

LiveGame::LiveGame(std::unique_ptr<const LevelSource> levels, Sheets sheets, TickTimer timer,
                   std::optional<WatchedRun> watched)
    : session_(std::move(levels), std::move(sheets)),
      timer_(std::move(timer)),
      watched_(std::move(watched)) {}

void LiveGame::Start(std::unique_ptr<LiveGame> game) {
  Page::ShowStatus(game->watched_ ? kWatching : kPlaying);
  Page::Publish("running", 1);
  if (!game->Pass()) return;
  emscripten_request_animation_frame_loop(OnAnimationFrame, game.release());
}

int LiveGame::OnAnimationFrame(double, void* self) {
  auto* game = static_cast<LiveGame*>(self);
  // Between ticks the frame shown stays as it is: nothing to do until one arrives.
  if (!game->timer_.TakeTicks()) return EM_TRUE;
  if (game->Pass()) return EM_TRUE;
  delete game;  // the loop ends with this frame
  return EM_FALSE;
}

bool LiveGame::Pass() {
  // The pads are read at the top of every pass, before the pass takes its keys.
  PageControls::Poll();
  if (watched_ && !FeedWatchedPass()) {
    Page::ShowStatus(kWatched);
    Stop(false);
    return false;
  }
  const bool escape = session_.keys().IsHeld(GameKey::escape);
  const PassOutcome outcome = session_.Pass(canvas_);
  if (outcome.end == PassEnd::left) {
    Page::ShowStatus(watched_ ? kWatched : kEnded);
    Stop(escape);
    return false;
  }
  run_.Pass(outcome.keys);
  if (outcome.end == PassEnd::failed) {
    Page::ShowError(outcome.error + ". " + kEnded);
    Stop(false);
    return false;
  }
  if (AnyArrow(outcome.keys)) ++passesWithPresses_;
  Page::Present(canvas_.image());
  ++passes_;
  Publish();
  return true;
}

bool LiveGame::FeedWatchedPass() {
  if (pageKeys_.IsHeld(GameKey::escape)) {
    session_.keys().KeyDown(GameKey::escape, false);
    return true;
  }
  return watched_->FeedPass(session_.keys());
}

void LiveGame::Stop(bool escape) {
  run_.End(escape);
  Page::Publish("running", 0);
}

// What the page's tests watch: passes made and those given an arrow press, the
// game state and the players.
void LiveGame::Publish() const {
  const Game& game = session_.game();
  Page::Publish("passes", static_cast<double>(passes_));
  Page::Publish("passesWithPresses", static_cast<double>(passesWithPresses_));
  Page::Publish("gamestate", static_cast<double>(game.gamestate));
  Page::Publish("players", static_cast<double>(game.players.size()));
}

}  // namespace scamper
