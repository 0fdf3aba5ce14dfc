// scamper's web page: loads the sheet and the level list packaged with the
// page, then plays the game on the page's canvas, or, with ?script=KEYS in the
// page's address, plays that key script in trace mode. Every failure is shown
// on the page, never a blank one.

#include <emscripten/emscripten.h>

#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/live_game.hpp"
#include "platform/web/page.hpp"
#include "platform/web/trace_mode.hpp"
#include "render/sheet_loader.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// A page that cannot start says why and that the game cannot be played.
void Fail(const std::string& message) {
  Page::ShowError(message + ". The game cannot start.");
  Page::Publish("running", 0);
}

// shot=N as a pass number; a missing or malformed value gives 0 (the last pass).
long long ShotPass() {
  const std::string value = Page::Parameter("shot").value_or("");
  long long pass = 0;
  std::from_chars(value.data(), value.data() + value.size(), pass);
  return pass > 0 ? pass : 0;
}

void Main() {
  // The game's time starts at load: the first wait may find ticks pending.
  TickTimer timer(kPassesPerSecond);

  auto loaded = LoadSheets(kSheetFile);
  if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error);
  Sheets sheets = std::get<Sheets>(std::move(loaded));

  Game game;
  App::LoadMaps(game, kMapsFolder);
  if (game.maps.empty()) {
    return Fail(std::string(kMapsFolder) + ": no level files (*.dat) found");
  }

  if (auto script = Page::Parameter("script")) {
    const TraceRequest request{*script, ShotPass(), Page::Parameter("timing") == "1"};
    return RunTraceMode(game, sheets, request);
  }
  LiveGame::Start(std::make_unique<LiveGame>(std::move(game), std::move(sheets), std::move(timer)));
}

}  // namespace
}  // namespace scamper

// The page's Play again: the game starts over as it did at load.
extern "C" EMSCRIPTEN_KEEPALIVE void scamper_play_again() { scamper::Main(); }

int main() {
  scamper::Main();
  return 0;
}
