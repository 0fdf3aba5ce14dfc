#include "platform/editor/editor_window.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <variant>

#include "app/main_pass.hpp"
#include "editor/played_script.hpp"
#include "platform/editor/editor_devices.hpp"
#include "platform/editor/editor_drawing.hpp"
#include "platform/tick_timer.hpp"
#include "platform/window.hpp"
#include "render/engine_draw.hpp"

namespace scamper::editwin {
namespace {

// A test run in progress: the game made from the level as it was when the run began,
// with the game's keys, or with the keys of a solution played pass by pass.
struct TestPlay {
  editor::PlayTest run;
  KeyState keys;
  editor::PlayedScript script;  // the solution's keys, when one is played
};

}  // namespace

int RunEditorWindow(EditorScreen& screen, const Sheets& sheets,
                    const EditorWindowSettings& settings) {
  WindowSettings windowSettings;
  const std::string title = "scamper-edit " + settings.title;
  windowSettings.title = title.c_str();
  auto opened = Window::Open(windowSettings);
  if (auto* problem = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  Window& window = *std::get<std::unique_ptr<Window>>(opened);

  std::unique_ptr<TestPlay> play;
  window.ListenToEvents([&](const SDL_Event& event) {
    if (!play) Deliver(event, screen);
  });
  TickTimer timer(kPassesPerSecond);
  KeyState editorKeys;  // the game's keys while editing: unused
  const auto started = std::chrono::steady_clock::now();
  std::int64_t frame = 0;
  bool modifiedShown = false;
  for (;;) {
    KeyState& keys = play ? play->keys : editorKeys;
    window.TakeEvents(keys);
    const bool close = window.TakeCloseRequest();
    const std::chrono::duration<double> now = std::chrono::steady_clock::now() - started;
    screen.KeepRecovery(now.count(), settings.recoveryInterval);
    if (play) {
      // The game's own pass: Escape (or the window's close) ends the run, the arrows
      // pressed since the last pass go to the step, and the frame is the game's.
      if (close || play->keys.IsHeld(GameKey::escape) || play->script.Over(play->run)) {
        screen.TestRunEnded(std::move(play->run));
        play.reset();
        if (close) screen.CloseAsked();
        continue;
      }
      play->run.Pass(play->script.Next(play->run, play->keys.TakePressedArrows()));
      Engine::Draw(play->run.Now(), window.canvas(), sheets);
      window.Present();
      window.WaitForTick(timer, play->keys);
      continue;
    }
    if (close) screen.CloseAsked();
    const Request request = screen.TakeRequest();
    if (request.kind == Request::Kind::quit) {
      screen.Closing();
      return 0;
    }
    if (request.kind == Request::Kind::play) {
      auto started = editor::PlayTest::Start(screen.Editor().Document(), request.from);
      if (auto* problem = std::get_if<std::string>(&started)) {
        screen.Tell("cannot play: " + *problem);
      } else {
        play = std::make_unique<TestPlay>(TestPlay{std::move(std::get<editor::PlayTest>(started)),
                                                   KeyState{}, editor::PlayedScript(request.keys)});
        continue;
      }
    }
    screen.Update();
    if (screen.Editor().Modified() != modifiedShown) {
      modifiedShown = screen.Editor().Modified();
      window.SetTitle(title + (modifiedShown ? " *" : ""));
    }
    DrawEditor(window.canvas(), screen, sheets, frame++);
    window.Present();
    window.WaitForTick(timer, editorKeys);
  }
}

}  // namespace scamper::editwin
