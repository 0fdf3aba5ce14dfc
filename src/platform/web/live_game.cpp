#include "platform/web/live_game.hpp"

#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "app/main_pass.hpp"
#include "platform/web/page.hpp"
#include "platform/web/page_controls.hpp"
#include "render/engine_draw.hpp"

namespace scamper {
namespace {

constexpr const char* kPlaying = "Arrow keys to play, Escape to quit.";
constexpr const char* kEnded = "The game has ended.";

// The loader's message, with the map's path in front when it does not name it.
std::string MapProblem(const std::string& path, const std::string& message) {
  if (path.empty() || message.rfind(path, 0) == 0) return message;
  return path + ": " + message;
}

}  // namespace

LiveGame::LiveGame(Game game, Sheets sheets, TickTimer timer)
    : game_(std::move(game)), sheets_(std::move(sheets)), timer_(std::move(timer)) {
  game_.gamestate = GameState::newgame;
}

void LiveGame::Start(std::unique_ptr<LiveGame> game) {
  Page::ShowStatus(kPlaying);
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
  PageControls::Poll();
  if (keyboard_.IsEscapeHeld()) {
    Page::ShowStatus(kEnded);
    Page::Publish("running", 0);
    return false;
  }
  std::string loading;
  auto notice = [&loading](const std::string& path) { loading = path; };
  const Keys keys = keyboard_.TakePressedArrows();
  if (keys.up || keys.down || keys.left || keys.right) ++passesWithPresses_;
  if (auto error = App::RunPass(game_, keys, notice)) {
    Page::ShowError(MapProblem(loading, error->message) + ". " + kEnded);
    Page::Publish("running", 0);
    return false;
  }
  Engine::Draw(game_, canvas_, sheets_);
  Page::Present(canvas_.image());
  ++passes_;
  Publish();
  return true;
}

// What the page's tests watch: passes made and those given an arrow press, the
// game state and the players.
void LiveGame::Publish() const {
  Page::Publish("passes", static_cast<double>(passes_));
  Page::Publish("passesWithPresses", static_cast<double>(passesWithPresses_));
  Page::Publish("gamestate", static_cast<double>(game_.gamestate));
  Page::Publish("players", static_cast<double>(game_.players.size()));
}

}  // namespace scamper
