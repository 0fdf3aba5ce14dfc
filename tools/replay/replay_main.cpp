// replay GAMEDIR SCRIPT [--shot PASS:FILE.png]...
// replay --watch [GAMEDIR] RUN [--speed N]
//
// Runs the game's own main-loop passes on the levels of GAMEDIR/maps, with the
// keys of SCRIPT instead of a keyboard, and prints a trace of every pass.
// No window, no timer; --shot saves the frame drawn after a pass as a PNG.
// --watch shows a run the game kept in a window at the game's pace instead,
// in the game folder it was played in unless one is given, once its levels are
// found to be those it was played on.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_files.hpp"
#include "app/key_script.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "app/run_header.hpp"
#include "app/scripted_run.hpp"
#include "render/screenshot.hpp"
#include "render/sheet_loader.hpp"
#include "watch.hpp"
#include "world/game.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"
#include "world/tool_usage.hpp"

namespace scamper {
namespace {

constexpr int kUsageError = 2;
constexpr int kMapError = 255;
constexpr int kWriteError = 1;

constexpr int kFastestWatch = 20;

struct Options {
  std::string gameDir;  // empty: the run's own, when watching
  std::string scriptPath;
  bool watch = false;
  int speed = 1;
  std::map<long long, std::vector<std::string>> shots;  // pass -> PNG files
};

constexpr const char* kUsage =
    "usage: replay GAMEDIR SCRIPT [--shot PASS:FILE.png]...\n"
    "       replay --watch [GAMEDIR] RUN [--speed N]\n"
    "  plays the levels of GAMEDIR/maps with the keys of SCRIPT and prints a trace of every\n"
    "  pass; --shot saves the frame drawn after pass PASS (from 1) as an 800 x 600 PNG\n"
    "  --watch shows a run the game kept (in ~/.local/state/scamper/runs) in a window at the\n"
    "  game's pace, N times faster with --speed (1 to 20), in the game folder it was played\n"
    "  in or GAMEDIR; a run whose levels have changed is refused\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "replay: %s\n%s", problem.c_str(), kUsage);
  return kUsageError;
}

bool ParseShot(const std::string& spec, Options& options) {
  const auto colon = spec.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size()) return false;
  long long pass = 0;
  try {
    std::size_t used = 0;
    pass = std::stoll(spec.substr(0, colon), &used);
    if (used != colon || pass < 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  options.shots[pass].push_back(spec.substr(colon + 1));
  return true;
}

bool ParseSpeed(const std::string& text, Options& options) {
  try {
    std::size_t used = 0;
    const int speed = std::stoi(text, &used);
    if (used != text.size() || speed < 1 || speed > kFastestWatch) return false;
    options.speed = speed;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Returns an error text, or an empty string when the command line is good.
std::string ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--shot") {
      if (i + 1 >= argc) return "--shot needs PASS:FILE.png";
      if (!ParseShot(argv[++i], options))
        return "bad --shot '" + std::string(argv[i]) + "': expected PASS:FILE.png with PASS >= 1";
    } else if (arg == "--watch") {
      options.watch = true;
    } else if (arg == "--speed") {
      if (i + 1 >= argc) return "--speed needs N";
      if (!ParseSpeed(argv[++i], options))
        return "bad --speed '" + std::string(argv[i]) + "': expected a whole number from 1 to " +
               std::to_string(kFastestWatch);
    } else if (arg.rfind("--", 0) == 0) {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (!options.watch) {
    if (options.speed != 1) return "--speed is for --watch";
    if (positional.size() != 2) return "expected GAMEDIR and SCRIPT";
  } else {
    if (!options.shots.empty()) return "--shot and --watch do not go together";
    if (positional.empty() || positional.size() > 2) return "--watch expects RUN or GAMEDIR RUN";
  }
  options.scriptPath = positional.back();
  if (positional.size() == 2) options.gameDir = positional[0];
  return {};
}

// Saves the frames asked for after `pass`; false when one could not be written.
bool SaveShots(const Options& options, const Sheets* sheets, const Game& game, long long pass) {
  auto wanted = options.shots.find(pass);
  if (wanted == options.shots.end()) return true;
  for (const std::string& file : wanted->second) {
    if (auto error = SaveScreenshot(game, *sheets, file)) {
      std::fprintf(stderr, "replay: %s\n", error->c_str());
      return false;
    }
  }
  return true;
}

struct LoadedScript {
  KeyScript script;
  std::optional<RunHeader> run;  // what a run the game kept was played against
};

std::variant<LoadedScript, std::string> LoadScript(const std::string& path) {
  auto text = ReadInputFile(path, kKeyScriptLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&text)) {
    return path + ": cannot use it as the key script: " + problem->what;
  }
  auto parsed = ParseKeyScript(std::get<std::string>(text), path);
  if (auto* error = std::get_if<Diagnostic>(&parsed)) return FormatDiagnostic(*error);
  return LoadedScript{std::get<KeyScript>(std::move(parsed)),
                      ParseRunHeader(std::get<std::string>(text))};
}

// Finds the game folder to watch a run in, and checks that its levels are those the
// run was played on; returns the problem when not.
std::optional<std::string> FindWatchedGameDir(const Options& options, const LoadedScript& loaded,
                                              std::string& gameDir) {
  const std::string& path = options.scriptPath;
  gameDir = options.gameDir;
  if (gameDir.empty()) {
    if (!loaded.run || !loaded.run->game) {
      return path + ": the script does not name the game folder it was played in: give GAMEDIR";
    }
    gameDir = *loaded.run->game;
  }
  if (!loaded.run) return std::nullopt;
  if (auto mismatch = MismatchedLevel(loaded.run->levels, gameDir)) {
    return path + ": cannot watch this run: " + *mismatch;
  }
  return std::nullopt;
}

int WatchRun(const Options& options, const LoadedScript& loaded) {
  std::string gameDir;
  if (auto problem = FindWatchedGameDir(options, loaded, gameDir)) {
    std::fprintf(stderr, "replay: %s\n", problem->c_str());
    return 1;
  }
  auto levels = LevelFiles::InFolder(GameFilesIn(gameDir).maps);
  if (auto* problem = std::get_if<std::string>(&levels)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  return Watch(Watching{gameDir, &loaded.script, &std::get<LevelFiles>(levels), options.speed});
}

int Main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  if (AsksForHelp(argc, argv)) return WriteUsage("replay", kUsage, kWriteError);
  Options options;
  if (std::string problem = ParseArguments(argc, argv, options); !problem.empty()) {
    return Usage(problem);
  }
  auto loaded = LoadScript(options.scriptPath);
  if (auto* problem = std::get_if<std::string>(&loaded)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return kUsageError;
  }
  if (options.watch) return WatchRun(options, std::get<LoadedScript>(loaded));
  const KeyScript& script = std::get<LoadedScript>(loaded).script;

  const GameFiles files = GameFilesIn(options.gameDir);
  std::optional<Sheets> sheets;
  if (!options.shots.empty()) {
    auto loaded = LoadSheets(files.sheet);
    if (auto* problem = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "%s\n", problem->c_str());
      return 1;
    }
    sheets = std::get<Sheets>(std::move(loaded));
  }

  auto levels = LevelFiles::InFolder(files.maps);
  if (auto* problem = std::get_if<std::string>(&levels)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  Game game;
  App::NewGame(game);

  const Sheets* sheetsToDraw = sheets ? &*sheets : nullptr;
  bool traceFailed = false;
  const ScriptOutcome outcome = PlayScript(
      game, std::get<LevelFiles>(levels), script, stdout, [&](const Game& played, long long pass) {
        // A trace that cannot be written stops the run at once, with its reason.
        if (std::ferror(stdout)) {
          std::fprintf(stderr, "replay: cannot write the trace to standard output: %s\n",
                       std::strerror(errno));
          traceFailed = true;
          return false;
        }
        return SaveShots(options, sheetsToDraw, played, pass);
      });
  const auto unwritten = CloseStandardOutput();
  if (outcome.mapError) {
    std::fprintf(stderr, "%s\n", FormatMapError(*outcome.mapError).c_str());
    return kMapError;
  }
  if (traceFailed) return kWriteError;
  if (outcome.stopped) return 1;
  if (unwritten) {
    std::fprintf(stderr, "replay: cannot write the trace to standard output: %s\n",
                 unwritten->c_str());
    return kWriteError;
  }
  if (!options.shots.empty() && options.shots.rbegin()->first > outcome.passes) {
    std::fprintf(stderr, "replay: no frame for --shot %lld: the run ended after %lld passes\n",
                 options.shots.rbegin()->first, outcome.passes);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace scamper

int main(int argc, char** argv) { return scamper::Main(argc, argv); }
