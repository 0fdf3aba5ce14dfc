/*
 * Plays a recorded key script in a window. Watch loads the sheets, picks where the trace goes,
 * opens the window and then hands control to PlayScript, whose callback draws a frame, waits for
 * the timer and decides whether to go on. What can fail in the setup is done before the game
 * starts, and each such failure ends in status 1.
 */
#include "watch.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

#include "app/game_files.hpp"
#include "app/main_pass.hpp"
#include "app/scripted_run.hpp"
#include "platform/tick_timer.hpp"
#include "platform/window.hpp"
#include "render/engine_draw.hpp"
#include "render/sheet_loader.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// The same status replay gives for a map error when it runs without a window.
constexpr int kMapError = 255;

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

using TraceFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

int Watch(const Watching& watching) {
  auto loaded = LoadSheets(GameFilesIn(watching.gameDir).sheet);
  if (auto* problem = std::get_if<std::string>(&loaded)) return Fail(*problem);
  const Sheets sheets = std::get<Sheets>(std::move(loaded));

  // unique_ptr does not call fclose on a null pointer, so whichever of the two trace files stays
  // unopened needs no special care.
  TraceFile trace(nullptr, std::fclose);
  if (const char* path = std::getenv("SCAMPER_TRACE_FILE")) {
    trace.reset(std::fopen(path, "w"));
    if (!trace) return Fail(std::string("replay: cannot write the trace to ") + path);
  }
  // Without a trace file the trace goes nowhere: a watcher reads the window.
  TraceFile discarded(trace ? nullptr : std::fopen("/dev/null", "w"), std::fclose);
  std::FILE* traceTo = trace ? trace.get() : discarded.get();
  if (traceTo == nullptr) return Fail("replay: cannot open /dev/null");

  WindowSettings settings;
  settings.title = "scamper replay";
  auto opened = Window::Open(settings);
  if (auto* problem = std::get_if<std::string>(&opened)) return Fail(*problem);
  Window& window = *std::get<std::unique_ptr<Window>>(opened);

  // Speed raises the tick rate and skips no frames: at speed 3 the timer is set to three times the
  // passes per second, and every callback still draws.
  TickTimer timer(kPassesPerSecond * watching.speed);
  KeyState keys;
  Game game;
  App::NewGame(game);
  const ScriptOutcome outcome = PlayScript(
      game, *watching.levels, *watching.script, traceTo, [&](const Game& played, long long) {
        Engine::Draw(played, window.canvas(), sheets);
        window.Present();
        window.WaitForTick(timer, keys);
        window.TakeEvents(keys);
        // Returning false stops the run. The window's keys are read here only for Escape; the
        // script is what PlayScript is given to play.
        return !keys.IsHeld(GameKey::escape) && !window.TakeCloseRequest();
      });
  if (outcome.mapError) {
    std::fprintf(stderr, "%s\n", FormatMapError(*outcome.mapError).c_str());
    return kMapError;
  }
  // Stopping early by Escape or by closing the window also counts as success.
  return 0;
}

}  // namespace scamper
