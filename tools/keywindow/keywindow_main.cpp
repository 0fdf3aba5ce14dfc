// keywindow MAP SOLUTION.keys [--max N] [--spread N [--plays N]]
//                                           (MAP: a map file, *.dat, or level text)
//
// Plays the level alone with its solution and, for each key, moves it earlier and
// later pass by pass until the level is no longer cleared without a life lost.
// Prints one line per key, the level's tightest window and how the keys are spread over
// the level (keys a second, the longest stretch without one); with --spread, also how
// many plays with every key a few passes off at random still clear the level.

#include <cstdio>
#include <string>
#include <vector>

#include "app/key_script.hpp"
#include "app/key_script_writer.hpp"
#include "level/level_files.hpp"
#include "level/level_trial.hpp"
#include "level/solution_pace.hpp"
#include "level/timing_spread.hpp"
#include "level/timing_window.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"
#include "world/tool_usage.hpp"

namespace scamper::keywindow {
namespace {

using namespace scamper::levels;

// Exit status when a file cannot be read or used, or the measurement fails; a mistake on the
// command line ends with kBadUsage instead, so scripts can tell the two apart.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr long long kLargestSpread = 1000;
// Fits in an int, which the cast to the number of plays in Main relies on.
constexpr long long kMostPlays = 100'000;

constexpr const char* kUsage =
    "usage: keywindow MAP SOLUTION.keys [--max N] [--spread N [--plays N]]\n"
    "  MAP is a map file (*.dat) or level text; plays the level alone with its solution and\n"
    "  prints, for every key, by how many passes it may come earlier and later with the level\n"
    "  still cleared without a life lost, up to N passes each way (default 30), then the\n"
    "  level's tightest window\n"
    "  --spread N  also plays it --plays times (default 200) with every key up to N passes\n"
    "              early or late at random, and prints how many of those plays clear it\n";

// Prints the problem and the usage text to stderr and hands back the exit status, so that Main can
// refuse an argument with a single return.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "keywindow: %s\n%s", problem.c_str(), kUsage);
  return kBadUsage;
}

// "12" or "30+" when the search stopped before the level did.
std::string SideText(long long passes, bool open) {
  return std::to_string(passes) + (open ? "+" : "");
}

void PrintPace(const KeyTimeline& timeline) {
  const Stretch longest = LongestStretch(timeline);
  std::printf(
      "%zu keys in %lld passes, %.2f a second; longest stretch without a key: %lld passes"
      " (pass %lld to %lld)\n",
      timeline.presses.size(), timeline.passes, KeysPerSecond(timeline), longest.Passes(),
      longest.from, longest.to);
}

void PrintWindows(const LevelWindows& windows) {
  // The header's column widths repeat those of the row format below (6, 6, 4, 8, 8, 7); change
  // both together or the columns stop lining up.
  std::printf("%6s %6s %-4s %8s %8s %7s\n", "line", "pass", "keys", "earlier", "later", "window");
  for (const KeyWindow& key : windows.keys) {
    // The strings made by KeyLetters and SideText are temporaries that live until the end of this
    // statement, so their c_str pointers stay valid for the whole printf call.
    std::printf("%6d %6lld %-4s %8s %8s %7lld\n", key.press.line, key.press.pass,
                KeyLetters(key.press.keys).c_str(), SideText(key.earlier, key.earlierOpen).c_str(),
                SideText(key.later, key.laterOpen).c_str(), key.Size());
  }
  std::printf("exit reached in pass %lld\n", windows.exitPass);
  // Tightest gives a pointer that may be null; the closing line is then left out.
  if (const KeyWindow* tightest = windows.Tightest()) {
    std::printf("tightest window: %lld passes (line %d, pass %lld)\n", tightest->Size(),
                tightest->press.line, tightest->press.pass);
  }
}

void PrintSpread(const SpreadResult& result, const SpreadOptions& options) {
  // ClearedShare is a fraction, so 0.75 is printed as 75%; the doubled percent sign prints one.
  std::printf("every key up to %lld passes off: %d of %d plays clear the level (%.0f%%)\n",
              options.spread, result.cleared, result.plays, 100.0 * result.ClearedShare());
}

int Main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return WriteUsage("keywindow", kUsage, kFailed);
  std::vector<std::string> positional;
  WindowOptions options;
  SpreadOptions spread;
  bool withSpread = false;
  // Options and paths may come in any order; paths are gathered in the order given, and a repeated
  // option overwrites its earlier value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--max") {
      if (i + 1 >= argc) return Usage("--max needs a number of passes");
      try {
        // stoll throws when the text does not begin with a number and when the number does not fit
        // a long long; the catch below covers both.
        options.maxShift = std::stoll(argv[++i]);
      } catch (const std::exception&) {
        // The index moved on before stoll threw, so argv[i] is the rejected value, not the
        // option's name.
        return Usage("--max needs a number of passes, not '" + std::string(argv[i]) + "'");
      }
      if (options.maxShift < 1) return Usage("--max must be 1 or more");
    } else if (arg == "--spread" || arg == "--plays") {
      if (i + 1 >= argc) return Usage(arg + " needs a number");
      const std::string value = argv[++i];
      long long number = 0;
      try {
        number = std::stoll(value);
      } catch (const std::exception&) {
        return Usage(arg + " needs a number, not '" + value + "'");
      }
      if (arg == "--spread") {
        if (number < 1 || number > kLargestSpread)
          return Usage("--spread must be 1 to " + std::to_string(kLargestSpread));
        spread.spread = number;
        // Only --spread switches the random plays on; --plays on its own changes their number but
        // runs none.
        withSpread = true;
      } else {
        if (number < 1 || number > kMostPlays)
          return Usage("--plays must be 1 to " + std::to_string(kMostPlays));
        spread.plays = static_cast<int>(number);
      }
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else {
      // Only a double dash marks an option, so an argument such as -x is taken as a path.
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage("expected a map file and a key script");
  const std::string& mapPath = positional[0];
  const std::string& scriptPath = positional[1];

  const auto read = ReadInputFile(scriptPath, kKeyScriptLimit);
  if (const auto* problem = std::get_if<InputFileProblem>(&read)) {
    std::fprintf(stderr, "%s: cannot use it as the key script: %s\n", scriptPath.c_str(),
                 problem->what.c_str());
    return kFailed;
  }
  const auto parsed = ParseKeyScript(std::get<std::string>(read), scriptPath);
  if (const auto* error = std::get_if<Diagnostic>(&parsed)) {
    std::fprintf(stderr, "%s\n", FormatDiagnostic(*error).c_str());
    return kFailed;
  }
  const KeyTimeline timeline = TimelineOf(std::get<KeyScript>(parsed));
  // Refused before the level is loaded, so the functions that play the timeline below are not
  // handed a script that ends with Escape.
  if (timeline.endsWithEscape) {
    std::fprintf(stderr, "%s: a solution has no Escape (E)\n", scriptPath.c_str());
    return kFailed;
  }
  const auto loaded = LoadLevelFile(mapPath);
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return kFailed;
  }
  const auto game = NewGameOn(std::get<LoadedLevel>(loaded).level, mapPath);
  if (const auto* problem = std::get_if<std::string>(&game)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return kFailed;
  }
  // The game is const and serves both this measurement and the random plays at the end, so the
  // level is loaded just once.
  const auto measured = MeasureWindows(std::get<Game>(game), timeline, options);
  if (const auto* problem = std::get_if<std::string>(&measured)) {
    // Both paths go in front, since the message concerns the level and the script together.
    std::fprintf(stderr, "%s with %s: %s\n", mapPath.c_str(), scriptPath.c_str(), problem->c_str());
    return kFailed;
  }
  PrintWindows(std::get<LevelWindows>(measured));
  PrintPace(timeline);
  // Runs only after the windows were measured, so a solution that MeasureWindows rejects does not
  // get as far as the random plays.
  if (withSpread) PrintSpread(PlayWithSpread(std::get<Game>(game), timeline, spread), spread);
  return 0;
}

}  // namespace
}  // namespace scamper::keywindow

int main(int argc, char** argv) { return scamper::keywindow::Main(argc, argv); }
