// scamper's web page: loads the sheet and the levels packaged with the page
// (into memory), then plays the game on the page's canvas, or, with ?script=KEYS
// in the page's address, plays that key script in trace mode. A run file dropped
// on the page is played on a new game in place of the keys. Every failure is
// shown on the page, never a blank one.

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/live_game.hpp"
#include "platform/web/page.hpp"
#include "platform/web/trace_mode.hpp"
#include "platform/web/watched_run.hpp"
#include "render/sheet_loader.hpp"
#include "world/input_file.hpp"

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

// The levels packaged with the page, each read into memory: the page plays from there.
std::variant<LevelsInMemory, std::string> ReadPackagedLevels(const std::string& folder) {
  auto listed = LevelFiles::InFolder(folder);
  if (auto* problem = std::get_if<std::string>(&listed)) return *problem;
  const LevelFiles& files = std::get<LevelFiles>(listed);
  LevelsInMemory levels;
  for (int i = 0; i < files.Count(); ++i) {
    auto read = ReadInputFile(files.Name(i));
    if (auto* problem = std::get_if<InputFileProblem>(&read)) {
      return files.Name(i) + ": " + problem->what;
    }
    const std::string& bytes = std::get<std::string>(read);
    levels.Add(files.Name(i), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  return levels;
}

struct PackagedGame {
  Sheets sheets;
  std::unique_ptr<LevelsInMemory> levels;
};

std::variant<PackagedGame, std::string> LoadPackagedGame() {
  const GameFiles files = GameFilesIn({});
  auto loaded = LoadSheets(files.sheet);
  if (auto* error = std::get_if<std::string>(&loaded)) return *error;
  auto read = ReadPackagedLevels(files.maps);
  if (auto* problem = std::get_if<std::string>(&read)) return *problem;
  return PackagedGame{std::get<Sheets>(std::move(loaded)),
                      std::make_unique<LevelsInMemory>(std::get<LevelsInMemory>(std::move(read)))};
}

// A new game on the page, played with the page's keys or, given `watched`, by it.
void Main(std::optional<WatchedRun> watched = std::nullopt) {
  // The game's time starts at load: the first wait may find ticks pending.
  TickTimer timer(kPassesPerSecond);
  auto loaded = LoadPackagedGame();
  if (auto* problem = std::get_if<std::string>(&loaded)) return Fail(*problem);
  PackagedGame game = std::get<PackagedGame>(std::move(loaded));

  if (auto script = Page::Parameter("script"); script && !watched) {
    const TraceRequest request{*script, ShotPass(), Page::Parameter("timing") == "1"};
    return RunTraceMode(*game.levels, game.sheets, request);
  }
  LiveGame::Start(std::make_unique<LiveGame>(std::move(game.levels), std::move(game.sheets),
                                             std::move(timer), std::move(watched)));
}

// The run dropped on the page, or why it cannot be played, which the page then shows.
std::optional<KeyScript> DroppedScript() {
  auto dropped = Page::DroppedRun();
  if (!dropped) return std::nullopt;
  auto read = ReadRunForPage(dropped->text, dropped->name);
  if (auto* problem = std::get_if<std::string>(&read)) {
    Page::ShowError(*problem + ".");
    return std::nullopt;
  }
  return std::get<KeyScript>(std::move(read));
}

}  // namespace
}  // namespace scamper

// The page's Play again: the game starts over as it did at load.
extern "C" EMSCRIPTEN_KEEPALIVE void scamper_play_again() { scamper::Main(); }

// Whether the run file dropped on the page (run-file.js keeps it) can be played
// here: 1, or 0 with the reason shown on the page (the game being played goes on).
extern "C" EMSCRIPTEN_KEEPALIVE int scamper_check_run() { return scamper::DroppedScript() ? 1 : 0; }

// The run file dropped on the page, played on a new game.
extern "C" EMSCRIPTEN_KEEPALIVE void scamper_watch_run() {
  if (auto script = scamper::DroppedScript())
    scamper::Main(scamper::WatchedRun(std::move(*script)));
}

int main() {
  scamper::Main();
  return 0;
}
