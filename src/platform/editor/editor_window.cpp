#include "platform/editor/editor_window.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <variant>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "platform/editor/editor_devices.hpp"
#include "platform/editor/editor_drawing.hpp"
#include "platform/session.hpp"
#include "platform/tick_timer.hpp"
#include "platform/window.hpp"

namespace scamper::editwin {
namespace {

// A test run in progress: the game's session on the level as it was when the run began.
struct TestPlay {
  levels::Level level;
  Session session;
  TestRunRecorder recorder;
};

std::unique_ptr<TestPlay> StartTestPlay(const EditorScreen& screen, const Request& request,
                                        const Sheets& sheets, const std::string& name) {
  levels::Level level = TestLevelOf(screen.Editor().Document(), request.from);
  auto source = std::make_unique<LevelsInMemory>(name, level);
  return std::unique_ptr<TestPlay>(new TestPlay{std::move(level),
                                                Session(std::move(source), sheets),
                                                TestRunRecorder(!request.from.has_value())});
}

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
    KeyState& keys = play ? play->session.keys() : editorKeys;
    window.TakeEvents(keys);
    const bool close = window.TakeCloseRequest();
    const std::chrono::duration<double> now = std::chrono::steady_clock::now() - started;
    screen.KeepRecovery(now.count(), settings.recoveryInterval);
    if (play) {
      const PassOutcome outcome = play->session.Pass(window.canvas(), close);
      if (outcome.end != PassEnd::played) {
        if (outcome.end == PassEnd::failed) std::fprintf(stderr, "%s\n", outcome.error.c_str());
        screen.TestRunEnded(play->recorder.Finish(), play->level);
        play.reset();
        if (close) screen.CloseAsked();
        continue;
      }
      play->recorder.Pass(outcome.keys, play->session.game());
      window.Present();
      window.WaitForTick(timer, play->session.keys());
      continue;
    }
    if (close) screen.CloseAsked();
    const Request request = screen.TakeRequest();
    if (request.kind == Request::Kind::quit) {
      screen.Closing();
      return 0;
    }
    if (request.kind == Request::Kind::play) {
      play = StartTestPlay(screen, request, sheets, settings.title);
      continue;
    }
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
