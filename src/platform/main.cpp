// scamper: the game's entry. Loads the sheet, the icon and the level list from
// the game's data folder, opens the window and runs the session's pass at 50 Hz
// until Escape, the window's close or a level that cannot be loaded, keeping the
// game's run in the runs folder.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "app/run_header.hpp"
#include "platform/program_folder.hpp"
#include "platform/run_recorder.hpp"
#include "platform/session.hpp"
#include "platform/tick_timer.hpp"
#include "platform/window.hpp"
#include "render/png_io.hpp"
#include "render/sheet_loader.hpp"

namespace scamper {
namespace {

constexpr int kStartUpFailure = 1;
constexpr int kMapFailure = 255;

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

// The window's icon is only for show: without it the game plays the same, so a missing or
// broken icon.png is reported and the game goes on.
std::optional<Image> LoadIcon() {
  auto loaded = LoadPng(kIconFile);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::fprintf(stderr, "%s (the window has no icon)\n", error->c_str());
    return std::nullopt;
  }
  return std::get<Image>(std::move(loaded));
}

// The run is kept in the runs folder, stamped with the game folder and its levels.
std::unique_ptr<RunRecorder> StartRun(const std::filesystem::path& gameFolder) {
  const auto folder = RunsFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (!folder) {
    std::fprintf(stderr, "scamper: this run is not kept: neither XDG_STATE_HOME nor HOME is set\n");
    return std::make_unique<RunRecorder>();
  }
  RunHeader header;
  header.version = SCAMPER_VERSION;
  const std::time_t now = std::time(nullptr);
  header.date = RunDate(now);
  header.game = gameFolder.string();
  auto stamped = StampLevels(gameFolder.string());
  if (auto* levels = std::get_if<std::vector<LevelStamp>>(&stamped)) header.levels = *levels;
  return std::make_unique<RunRecorder>(*folder, header, now);
}

// The desktop's pace: after each pass the frame is shown and the loop waits for the
// timer's next tick, taking in the window's events meanwhile. Every pass played
// goes into the run.
int RunLoop(Session& session, Window& window, TickTimer& timer, RunRecorder& run) {
  for (;;) {
    window.TakeEvents(session.keys());
    const bool escape = session.keys().IsHeld(GameKey::escape);
    const PassOutcome outcome = session.Pass(window.canvas(), window.TakeCloseRequest());
    if (outcome.end == PassEnd::left) {
      run.End(escape);
      return 0;
    }
    run.Pass(outcome.keys);
    if (outcome.end == PassEnd::failed) {
      run.End(false);
      return Fail(outcome.error, kMapFailure);
    }
    window.Present();
    window.WaitForTick(timer, session.keys());
  }
}

int Main() {
  if (auto error = EnterGameFolder()) return Fail(*error, kStartUpFailure);
  // Messages name files by their full path, so a player knows which folder is meant.
  std::error_code ignored;
  const GameFiles files = GameFilesIn(std::filesystem::current_path(ignored));

  auto loaded = LoadSheets(files.sheet);
  if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error, kStartUpFailure);

  // The game's time starts here, before the window opens: the first wait may find ticks pending.
  TickTimer timer(kPassesPerSecond);

  auto listed = LevelFiles::InFolder(files.maps);
  if (auto* problem = std::get_if<std::string>(&listed)) return Fail(*problem, kStartUpFailure);
  Session session(std::make_unique<LevelFiles>(std::get<LevelFiles>(std::move(listed))),
                  std::get<Sheets>(std::move(loaded)));

  const std::optional<Image> icon = LoadIcon();
  WindowSettings settings;
  settings.icon = icon ? &*icon : nullptr;
  auto opened = Window::Open(settings);
  if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error, kStartUpFailure);
  Window& window = *std::get<std::unique_ptr<Window>>(opened);

  // For comparing the live game with a replay of its run: the trace of every pass.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
  if (const char* tracePath = std::getenv("SCAMPER_TRACE_FILE")) {
    trace.reset(std::fopen(tracePath, "w"));
    if (!trace)
      return Fail(std::string("scamper: cannot write the trace to ") + tracePath, kStartUpFailure);
    session.TraceTo(trace.get());
  }

  const auto run = StartRun(std::filesystem::current_path(ignored));
  return RunLoop(session, window, timer, *run);
}

}  // namespace
}  // namespace scamper

int main() { return scamper::Main(); }
