// mapc: turns level text into the game's map files and back, and checks levels.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/key_script.hpp"
#include "level/deep_check.hpp"
#include "level/level_game.hpp"
#include "level/solutions.hpp"
#include "level_checks.hpp"
#include "level_files.hpp"
#include "level_summary.hpp"
#include "level_text_writer.hpp"
#include "level_trial.hpp"
#include "timing_window.hpp"
#include "world/input_file.hpp"
#include "world/level_codec.hpp"
#include "world/output_file.hpp"

namespace {

using namespace scamper::levels;

constexpr const char* kUsage =
    "usage: mapc compile IN.txt OUT.dat [--no-check] [--solution KEYS]\n"
    "       mapc decompile IN.dat [OUT.txt]   (no OUT, or -, writes to standard output)\n"
    "       mapc check [--deep] FILE...       (*.dat is read as binary, anything else as text)\n"
    "       mapc solve LEVEL [-o KEYS]        (a solution key script; no KEYS, or -, to stdout)\n";

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

int Usage(const std::string& problem) {
  std::cerr << "mapc: " << problem << "\n" << kUsage;
  return kBadUsage;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  const auto reason = scamper::WriteFileReplacing(path, bytes);
  if (!reason) return true;
  std::cerr << path << ": error: cannot write the file: " << *reason << "\n";
  return false;
}

bool WriteStandardOutput(std::string_view bytes) {
  std::cout << bytes;
  const auto reason = scamper::CloseStandardOutput();
  if (!reason) return true;
  std::cerr << "mapc: error: cannot write to standard output: " << *reason << "\n";
  return false;
}

// Prints the findings; whether the level may be used.
bool Report(const LoadedLevel& loaded, const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) std::cerr << FormatFinding(loaded, finding) << "\n";
  return !HasErrors(findings);
}

// ", tightest window 12 passes (line 8 of the solution)", or what is wrong with it.
std::string SolutionSummary(const std::string& mapPath, const std::string& keysPath) {
  auto read = scamper::ReadInputFile(keysPath);
  if (const auto* problem = std::get_if<scamper::InputFileProblem>(&read))
    return "; solution " + keysPath + ": " + problem->what;
  const auto parsed = scamper::ParseKeyScript(std::get<std::string>(read));
  if (const auto* error = std::get_if<scamper::ScriptError>(&parsed)) {
    return "; solution " + keysPath + ":" + std::to_string(error->line) + ": " + error->message;
  }
  const auto timeline = scamper::TimelineOf(std::get<scamper::KeyScript>(parsed));
  const auto measured = scamper::keywindow::MeasureWindows(mapPath, timeline);
  if (const auto* problem = std::get_if<std::string>(&measured)) {
    return "; solution " + keysPath + ": " + *problem;
  }
  const auto& windows = std::get<scamper::keywindow::LevelWindows>(measured);
  const auto* tightest = windows.Tightest();
  if (!tightest) return ", a solution without keys";
  return ", " + std::to_string(windows.exitPass) + " passes, tightest window " +
         std::to_string(tightest->Size()) + " passes (line " +
         std::to_string(tightest->press.line) + " of the solution)";
}

int Compile(const std::vector<std::string>& args) {
  bool check = true;
  std::string solution;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--no-check") {
      check = false;
    } else if (arg == "--solution") {
      if (i + 1 == args.size()) return Usage("--solution needs a key script");
      solution = args[++i];
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) return Usage("compile takes an input and an output file");
  if (IsBinaryLevelPath(paths[0])) {
    return Usage(paths[0] + " is a binary map; compile reads level text");
  }
  auto loaded = LoadLevelFile(paths[0]);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return kFailed;
  }
  const auto& level = std::get<LoadedLevel>(loaded);
  if (check && !Report(level, CheckLevel(level.level))) return kFailed;
  const std::vector<std::uint8_t> bytes = EncodeLevel(level.level);
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!WriteFile(paths[1], data)) return kFailed;
  std::string summary = paths[0] + ": " + SummaryOf(level.level);
  if (!solution.empty()) summary += SolutionSummary(paths[1], solution);
  std::cout << summary << "\n";
  return 0;
}

int Decompile(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage("decompile takes an input and an output file");
  if (!IsBinaryLevelPath(args[0])) return Usage(args[0] + " is not a binary map (*.dat)");
  auto loaded = LoadLevelFile(args[0]);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return kFailed;
  }
  const Level& level = std::get<LoadedLevel>(loaded).level;
  const std::string name = std::filesystem::path(args[0]).filename().string();
  auto text = WriteLevelText(level, "decompiled by mapc from " + name);
  if (!text) {
    std::cerr << args[0] << ": error: too many different cells to give each a character\n";
    return kFailed;
  }
  if (args.size() == 1 || args[1] == "-") return WriteStandardOutput(*text) ? 0 : kFailed;
  return WriteFile(args[1], *text) ? 0 : kFailed;
}

// The level in a new game of its own, or nothing (the message printed).
std::optional<scamper::Game> LevelGame(const LoadedLevel& loaded) {
  auto game = scamper::solver::NewLevelGame(loaded.level, loaded.path);
  if (auto* error = std::get_if<scamper::MapError>(&game)) {
    std::cerr << error->message << "\n";
    return std::nullopt;
  }
  return std::get<scamper::Game>(std::move(game));
}

// Prints the deep check's findings, each with the key script that shows it indented
// below; whether it found no error.
bool DeepReport(const LoadedLevel& loaded) {
  namespace solver = scamper::solver;
  const auto game = LevelGame(loaded);
  if (!game) return false;
  const auto result = solver::DeepCheck(*game);
  for (const solver::SolverFinding& found : result.findings) {
    Finding finding{found.severity == solver::Severity::error ? Severity::error : Severity::warning,
                    std::nullopt, found.message};
    if (found.cell) finding.cell = CellPosition{found.cell->x, found.cell->y};
    std::cerr << FormatFinding(loaded, finding) << "\n";
    std::istringstream keys(found.keys);
    for (std::string line; std::getline(keys, line);) std::cerr << "    " << line << "\n";
  }
  return !solver::HasErrors(result.findings);
}

int Check(const std::vector<std::string>& args) {
  bool deep = false;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--deep") {
      deep = true;
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + arg);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) return Usage("check takes one or more files");
  bool allGood = true;
  for (const std::string& path : paths) {
    auto loaded = LoadLevelFile(path);
    if (auto* message = std::get_if<std::string>(&loaded)) {
      std::cerr << *message << "\n";
      allGood = false;
      continue;
    }
    const auto& level = std::get<LoadedLevel>(loaded);
    const bool good = Report(level, CheckLevel(level.level));
    allGood = good && (!deep || DeepReport(level)) && allGood;
  }
  return allGood ? 0 : kFailed;
}

// How keywindow judges a way through a level: played alone from its load, the level
// cleared without a life lost, and the window of each of its keys.
scamper::solver::SolutionJudge KeywindowJudge(const scamper::Game& level) {
  namespace solver = scamper::solver;
  namespace keywindow = scamper::keywindow;
  constexpr long long kSlack = keywindow::WindowOptions{}.slack;
  return {
      [&level](const solver::Passes& passes) {
        const auto timeline = solver::TimelineOfPasses(passes);
        return keywindow::PlayLevel(level, timeline.presses, timeline.passes + kSlack).cleared;
      },
      [&level](const solver::Passes& passes) -> std::optional<solver::Windows> {
        const auto measured = keywindow::MeasureWindows(level, solver::TimelineOfPasses(passes));
        const auto* windows = std::get_if<keywindow::LevelWindows>(&measured);
        if (!windows) return std::nullopt;
        solver::Windows judged{windows->exitPass, {}};
        for (const keywindow::KeyWindow& key : windows->keys)
          judged.presses.push_back({key.press.pass, key.earlier, key.later});
        return judged;
      },
  };
}

int Solve(const std::vector<std::string>& args) {
  namespace solver = scamper::solver;
  std::string out = "-";
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 == args.size()) return Usage("-o needs a file for the key script");
      out = args[++i];
    } else if (args[i].starts_with("-") && args[i] != "-") {
      return Usage("unknown option " + args[i]);
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 1) return Usage("solve takes one level");
  auto loaded = LoadLevelFile(paths[0]);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return kFailed;
  }
  const auto& level = std::get<LoadedLevel>(loaded);
  if (!Report(level, CheckLevel(level.level))) return kFailed;
  const auto game = LevelGame(level);
  if (!game) return kFailed;
  const auto chosen =
      solver::ChooseSolution(solver::SolutionCandidates(*game), KeywindowJudge(*game));
  if (!chosen) {
    std::cerr << level.Where(std::nullopt) << ": error: no way leads from the start to the exit\n";
    return kFailed;
  }
  const std::string name = std::filesystem::path(paths[0]).filename().string();
  const std::string script = solver::ScriptOf(
      chosen->passes,
      {"Solution of " + name + ", written by mapc solve: " + std::to_string(chosen->passes.size()) +
       " passes, tightest window " + std::to_string(chosen->tightestWindow) + " passes."});
  if (out == "-") return WriteStandardOutput(script) ? 0 : kFailed;
  return WriteFile(out, script) ? 0 : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  scamper::ReportFileSizeLimitAsWriteError();
  if (argc < 2) return Usage("no command given");
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "compile") return Compile(args);
  if (command == "decompile") return Decompile(args);
  if (command == "check") return Check(args);
  if (command == "solve") return Solve(args);
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  return Usage("unknown command '" + command + "'");
}
