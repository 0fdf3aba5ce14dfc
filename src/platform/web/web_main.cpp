// scamper's web page: loads the sheet and the levels packaged with the page
// (into memory), or the one level a shared link carries (#level=...), then plays
// the game on the page's canvas, or, with ?script=KEYS in the page's address,
// plays that key script in trace mode. A run file dropped on the page is played
// on a new game in place of the keys. Every failure is shown on the page, never a
// blank one.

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
#include "level/level_link.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/live_game.hpp"
#include "platform/web/page.hpp"
#include "platform/web/trace_mode.hpp"
#include "platform/web/watched_run.hpp"
#include "render/sheet_loader.hpp"
#include "world/game.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/map_loader.hpp"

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
    auto read = ReadInputFile(files.Name(i), kMapFileLimit);
    if (auto* problem = std::get_if<InputFileProblem>(&read)) {
      return files.Name(i) + ": " + problem->what;
    }
    const std::string& bytes = std::get<std::string>(read);
    levels.Add(files.Name(i), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  return levels;
}

// What a shared link's level is called in messages and traces.
constexpr const char* kLinkedLevelName = "the shared level";

// The page says why the link's level cannot be played; nothing else starts.
void RefuseLink(const std::string& problem) {
  Page::ShowError("This link's level cannot be played: " + problem);
  Page::Publish("running", 0);
}

// Plays `levels`: in trace mode when the address has a key script, else a new game
// played with the page's keys or, given `watched`, by it.
void Play(std::unique_ptr<LevelsInMemory> levels, std::optional<WatchedRun> watched) {
  // The game's time starts here: the first wait may find ticks pending.
  TickTimer timer(kPassesPerSecond);
  const GameFiles files = GameFilesIn({});
  auto loaded = LoadSheets(files.sheet);
  if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error);
  Sheets sheets = std::get<Sheets>(std::move(loaded));

  if (auto script = Page::Parameter("script"); script && !watched) {
    const TraceRequest request{*script, ShotPass(), Page::Parameter("timing") == "1"};
    return RunTraceMode(*levels, sheets, request);
  }
  LiveGame::Start(std::make_unique<LiveGame>(std::move(levels), std::move(sheets), std::move(timer),
                                             std::move(watched)));
}

// A new game on the page: the link's level when the address carries one, else the
// packaged levels.
void Main(std::optional<WatchedRun> watched = std::nullopt) {
  if (Page::HasLevelLink() && !watched) {
    Page::ShowStatus("Reading the level in the link...");
    return Page::ReadLevelLink(levels::kLevelLinkMaxChars, kMapBudgetBytes);
  }
  const GameFiles files = GameFilesIn({});
  auto read = ReadPackagedLevels(files.maps);
  if (auto* problem = std::get_if<std::string>(&read)) return Fail(*problem);
  Play(std::make_unique<LevelsInMemory>(std::get<LevelsInMemory>(std::move(read))),
       std::move(watched));
}

// A link's level goes through the checks of any map file before the game starts on it.
void PlayLinkedLevel(std::vector<std::uint8_t> bytes) {
  auto levels = std::make_unique<LevelsInMemory>();
  levels->Add(kLinkedLevelName, std::move(bytes));
  Game probe;
  if (auto refused = levels->Load(probe, 0)) return RefuseLink(refused->problem);
  Play(std::move(levels), std::nullopt);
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

// The level of the page's link, unpacked by the page: `size` bytes of a map file.
extern "C" EMSCRIPTEN_KEEPALIVE void scamper_play_link(const std::uint8_t* bytes, int size) {
  scamper::PlayLinkedLevel(std::vector<std::uint8_t>(bytes, bytes + size));
}

// Why the page's link has no level to play.
extern "C" EMSCRIPTEN_KEEPALIVE void scamper_link_refused(const char* problem) {
  scamper::RefuseLink(problem);
}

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
