// replay GAMEDIR SCRIPT [--shot PASS:FILE.png]...
//
// Runs the game's own main-loop passes on the levels of GAMEDIR/maps, with the
// keys of SCRIPT instead of a keyboard, and prints a trace of every pass.
// No window, no timer; --shot saves the frame drawn after a pass as a PNG.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/key_script.hpp"
#include "app/level_list.hpp"
#include "app/scripted_run.hpp"
#include "render/screenshot.hpp"
#include "render/sheet_loader.hpp"
#include "world/game.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"

namespace scamper {
namespace {

constexpr int kUsageError = 2;
constexpr int kMapError = 255;
constexpr int kWriteError = 1;

struct Options {
  std::string gameDir;
  std::string scriptPath;
  std::map<long long, std::vector<std::string>> shots;  // pass -> PNG files
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "replay: %s\nusage: replay GAMEDIR SCRIPT [--shot PASS:FILE.png]...\n",
               problem.c_str());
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

// Returns an error text, or an empty string when the command line is good.
std::string ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--shot") {
      if (i + 1 >= argc) return "--shot needs PASS:FILE.png";
      if (!ParseShot(argv[++i], options))
        return "bad --shot '" + std::string(argv[i]) + "': expected PASS:FILE.png with PASS >= 1";
    } else if (arg.rfind("--", 0) == 0) {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return "expected GAMEDIR and SCRIPT";
  options.gameDir = positional[0];
  options.scriptPath = positional[1];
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

std::variant<KeyScript, std::string> LoadScript(const std::string& path) {
  auto text = ReadInputFile(path, kKeyScriptLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&text)) {
    return path + ": cannot use it as the key script: " + problem->what;
  }
  auto parsed = ParseKeyScript(std::get<std::string>(text));
  if (auto* error = std::get_if<ScriptError>(&parsed)) return FormatScriptError(path, *error);
  return std::get<KeyScript>(std::move(parsed));
}

int Main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  Options options;
  if (std::string problem = ParseArguments(argc, argv, options); !problem.empty()) {
    return Usage(problem);
  }
  auto script = LoadScript(options.scriptPath);
  if (auto* problem = std::get_if<std::string>(&script)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return kUsageError;
  }

  std::optional<Sheets> sheets;
  if (!options.shots.empty()) {
    auto loaded = LoadSheets(options.gameDir + "/gfx.png");
    if (auto* problem = std::get_if<std::string>(&loaded)) {
      std::fprintf(stderr, "%s\n", problem->c_str());
      return 1;
    }
    sheets = std::get<Sheets>(std::move(loaded));
  }

  Game game;
  const std::string mapsFolder = options.gameDir + "/maps";
  if (auto problem = App::LoadMaps(game, mapsFolder)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  game.gamestate = GameState::newgame;

  const Sheets* sheetsToDraw = sheets ? &*sheets : nullptr;
  bool traceFailed = false;
  const ScriptOutcome outcome = PlayScript(
      game, std::get<KeyScript>(script), stdout, [&](const Game& played, long long pass) {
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
    std::fprintf(stderr, "%s\n", outcome.mapError->message.c_str());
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
