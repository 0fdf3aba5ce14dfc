// mapc: turns level text into the game's map files and back, checks levels and keeps
// their text in the canonical form. The levels themselves are src/level's business.

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/key_script.hpp"
#include "level/deep_check.hpp"
#include "level/level_checks.hpp"
#include "level/level_files.hpp"
#include "level/level_link.hpp"
#include "level/level_solve.hpp"
#include "level/level_summary.hpp"
#include "level/level_text_writer.hpp"
#include "level/level_trial.hpp"
#include "level/timing_window.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/level_codec.hpp"
#include "world/output_file.hpp"
#include "world/tool_usage.hpp"

namespace {

using namespace scamper;
using namespace scamper::levels;

constexpr const char* kUsage =
    "usage: mapc compile IN.txt OUT.dat [--no-check] [--solution KEYS]\n"
    "       mapc decompile IN.dat [OUT.txt]   (no OUT, or -, writes to standard output)\n"
    "       mapc check [--deep] FILE...       (*.dat is read as binary, anything else as text)\n"
    "       mapc solve LEVEL [-o KEYS]        (a solution key script; no KEYS, or -, to stdout)\n"
    "       mapc format IN.txt [OUT.txt]      (the canonical form; OUT may be IN itself)\n"
    "       mapc format --check FILE.txt...   (fails when a file is not in the canonical form)\n"
    "       mapc link LEVEL [PAGE]            (the play page's address that carries the level;\n"
    "                                          PAGE defaults to index.html)\n"
    "  --solution KEYS  plays the level with a key script first: the map is written only\n"
    "                   when it reaches the exit without losing a life\n"
    "  --deep           plays every way through the level: an exit that a spawn point cannot\n"
    "                   reach and soft locks are errors, each with keys that show it\n";

// Exit status when the command was understood but a file, a check or a write failed; kBadUsage is
// for a command line that cannot be carried out as written.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

int Usage(const std::string& problem) {
  std::cerr << "mapc: " << problem << "\n" << kUsage;
  return kBadUsage;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  const auto reason = WriteFileReplacing(path, bytes);
  if (!reason) return true;
  std::cerr << path << ": error: cannot write the file: " << *reason << "\n";
  return false;
}

bool WriteStandardOutput(std::string_view bytes) {
  std::cout << bytes;
  // Output may sit in a buffer until it is flushed, so a full disk need not show at the insertion
  // above; success is decided by the result of closing. This therefore has to be a command's last
  // output.
  const auto reason = CloseStandardOutput();
  if (!reason) return true;
  std::cerr << "mapc: error: cannot write to standard output: " << *reason << "\n";
  return false;
}

// To OUT, or to standard output when there is none or it is "-".
int WriteResult(const std::vector<std::string>& args, std::string_view bytes) {
  // The size test comes first and guards args[1]; callers must have made sure that args holds one
  // or two entries.
  if (args.size() == 1 || args[1] == "-") return WriteStandardOutput(bytes) ? 0 : kFailed;
  return WriteFile(args[1], bytes) ? 0 : kFailed;
}

// The level of a file, or none after saying why there is none.
std::optional<LoadedLevel> Load(const std::string& path) {
  // Not const, so that the level can be moved out of the variant below instead of copied.
  auto loaded = LoadLevelFile(path);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return std::nullopt;
  }
  return std::move(std::get<LoadedLevel>(loaded));
}

// Prints the findings; whether the level may be used.
bool Report(const LoadedLevel& loaded, const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) std::cerr << FormatFinding(loaded, finding) << "\n";
  return !HasErrors(findings);
}

// What playing a level with its solution showed: the part of the compile's summary it
// adds ("26 passes, tightest window 12 passes (line 8 of the solution)"), or why the
// solution does not clear the level.
struct Played {
  std::string summary;
  // When set, Compile prints it as it stands and writes no map, so it has to be a complete
  // message.
  std::optional<std::string> failure;
};

Played Failed(std::string why) { return Played{{}, std::move(why)}; }

// Reads the script, parses it, sets up the game and measures the windows, stopping at the first
// step that fails. Nothing is printed here: the message travels back in Played for Compile to
// print.
Played PlaySolution(const LoadedLevel& loaded, const std::string& keysPath) {
  auto read = ReadInputFile(keysPath, kKeyScriptLimit);
  if (const auto* problem = std::get_if<InputFileProblem>(&read))
    return Failed(keysPath + ": error: " + problem->what);
  const auto parsed = ParseKeyScript(std::get<std::string>(read), keysPath);
  if (const auto* error = std::get_if<Diagnostic>(&parsed)) return Failed(FormatDiagnostic(*error));
  const auto game = NewGameOn(loaded.level, loaded.path);
  if (const auto* problem = std::get_if<std::string>(&game)) return Failed(*problem);
  const auto timeline = TimelineOf(std::get<KeyScript>(parsed));
  const auto measured = MeasureWindows(std::get<Game>(game), timeline);
  if (const auto* problem = std::get_if<std::string>(&measured))
    return Failed(keysPath + ": error: " + *problem);
  const auto& windows = std::get<LevelWindows>(measured);
  const auto* tightest = windows.Tightest();
  // Must be tested before the text below dereferences the pointer; null is taken to mean that the
  // solution presses no key.
  if (!tightest) return Played{"a solution without keys", std::nullopt};
  return Played{std::to_string(windows.exitPass) + " passes, tightest window " +
                    std::to_string(tightest->Size()) + " passes (line " +
                    std::to_string(tightest->press.line) + " of the solution)",
                std::nullopt};
}

// The order matters: the level is read, checked and played with its solution before anything is
// written, so a failure at one of these steps leaves OUT untouched. The summary is printed last,
// once the map has been written.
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
  // Load would read a binary map as well, so it has to be turned away here by its name.
  if (IsBinaryLevelPath(paths[0])) {
    return Usage(paths[0] + " is a binary map; compile reads level text");
  }
  const auto loaded = Load(paths[0]);
  if (!loaded) return kFailed;
  // With --no-check CheckLevel is not run at all, so its warnings are not printed either; a
  // solution, if given, is still played.
  if (check && !Report(*loaded, CheckLevel(loaded->level))) return kFailed;
  std::string summary = paths[0] + ": " + SummaryOf(loaded->level);
  if (!solution.empty()) {
    const Played played = PlaySolution(*loaded, solution);
    if (played.failure) {
      std::cerr << *played.failure << "\n";
      return kFailed;
    }
    summary += ", " + played.summary;
  }
  const std::vector<std::uint8_t> bytes = EncodeLevel(loaded->level);
  // Only a view of the memory in bytes, which must therefore stay alive and unchanged until the
  // write is done.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!WriteFile(paths[1], data)) return kFailed;
  std::cout << summary << "\n";
  return 0;
}

int Decompile(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage("decompile takes an input and an output file");
  if (!IsBinaryLevelPath(args[0])) return Usage(args[0] + " is not a binary map (*.dat)");
  const auto loaded = Load(args[0]);
  if (!loaded) return kFailed;
  const std::string name = std::filesystem::path(args[0]).filename().string();
  const auto document = DocumentOf(loaded->level, "decompiled by mapc from " + name);
  if (!document) {
    std::cerr << args[0] << ": error: too many different cells to give each a character\n";
    return kFailed;
  }
  return WriteResult(args, WriteLevelText(*document));
}

// The level in a new game of its own, or none after saying why there is none.
std::optional<Game> LevelGame(const LoadedLevel& loaded) {
  auto game = NewGameOn(loaded.level, loaded.path);
  if (const auto* problem = std::get_if<std::string>(&game)) {
    std::cerr << *problem << "\n";
    return std::nullopt;
  }
  return std::get<Game>(std::move(game));
}

// Prints the deep check's findings, each with the key script that shows it indented
// below; whether it found no error.
bool DeepReport(const LoadedLevel& loaded) {
  namespace solver = scamper::solver;
  const auto game = LevelGame(loaded);
  if (!game) return false;
  const auto result = solver::DeepCheck(*game);
  for (const solver::SolverFinding& found : result.findings) {
    // The solver has a severity type of its own; whatever is not its error becomes a warning here,
    // so a further severity added there would show as a warning too.
    Finding finding{found.severity == solver::Severity::error ? Severity::error : Severity::warning,
                    std::nullopt, found.message};
    if (found.cell) finding.cell = CellPosition{found.cell->x, found.cell->y};
    std::cerr << FormatFinding(loaded, finding) << "\n";
    // The script is one string of several lines, split so that each can be indented. An empty
    // script prints nothing.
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
    const auto loaded = Load(path);
    // The && keeps CheckLevel away from a level that was not loaded, so good also vouches for the
    // dereference in the next statement.
    const bool good = loaded && Report(*loaded, CheckLevel(loaded->level));
    // allGood has to stand last: placed first, one bad file would cut the evaluation short and the
    // deep check of the files after it would not run. If a.txt fails and b.txt is fine, b.txt is
    // still played in full and the result stays false. A file that fails the plain check is not
    // played.
    allGood = good && (!deep || DeepReport(*loaded)) && allGood;
  }
  return allGood ? 0 : kFailed;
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
  const auto loaded = Load(paths[0]);
  if (!loaded || !Report(*loaded, CheckLevel(loaded->level))) return kFailed;
  const auto game = LevelGame(*loaded);
  if (!game) return kFailed;
  const auto chosen = solver::SolveLevel(*game);
  if (!chosen) {
    std::cerr << loaded->path << ": error: no way leads from the start to the exit\n";
    return kFailed;
  }
  const std::string name = std::filesystem::path(paths[0]).filename().string();
  // With 26 entries in passes and a tightest window of 12, the heading reads "Solution of one.txt,
  // written by mapc solve: 26 passes, tightest window 12 passes."
  const std::string script = solver::ScriptOf(
      chosen->passes,
      {"Solution of " + name + ", written by mapc solve: " + std::to_string(chosen->passes.size()) +
       " passes, tightest window " + std::to_string(chosen->tightestWindow) + " passes."});
  if (out == "-") return WriteStandardOutput(script) ? 0 : kFailed;
  return WriteFile(out, script) ? 0 : kFailed;
}

// The text of a level file and its canonical form, or none after saying why there is none.
std::optional<std::pair<std::string, std::string>> CanonicalText(const std::string& path) {
  // Refused before loading, because the document is dereferenced below without a test and that
  // counts on text input.
  if (IsBinaryLevelPath(path)) {
    std::cerr << path << ": error: a binary map has no text to format; decompile it\n";
    return std::nullopt;
  }
  const auto loaded = Load(path);
  if (!loaded) return std::nullopt;
  // Both texts come from the same writer, so a difference between them stems from CanonicalForm
  // and not from how a document is written out.
  return std::pair{WriteLevelText(*loaded->document),
                   WriteLevelText(CanonicalForm(*loaded->document))};
}

int Format(const std::vector<std::string>& args) {
  // Recognised only as the first argument; further along, --check would be taken as a path.
  if (!args.empty() && args[0] == "--check") {
    if (args.size() == 1) return Usage("format --check takes one or more files");
    bool allCanonical = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
      const auto texts = CanonicalText(args[i]);
      // The loop goes on after a bad file, so a single run names them all. Without texts,
      // CanonicalText has already printed the reason.
      if (texts && texts->first == texts->second) continue;
      if (texts) {
        // The path appears twice in the hint because a single path would print the result instead
        // of rewriting the file.
        std::cerr << args[i] << ": error: not in the canonical form; mapc format " << args[i] << " "
                  << args[i] << " rewrites it\n";
      }
      allCanonical = false;
    }
    return allCanonical ? 0 : kFailed;
  }
  if (args.empty() || args.size() > 2) return Usage("format takes an input and an output file");
  const auto texts = CanonicalText(args[0]);
  if (!texts) return kFailed;
  // IN has been read and the new text built by now, which is what allows OUT to name the same
  // file.
  return WriteResult(args, texts->second);
}

// The play page's address with the level in its fragment, to share it without a server.
int Link(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2)
    return Usage("link takes a level and the play page's address");
  // The level only has to load: CheckLevel is not run, so its findings are neither shown nor a
  // reason to stop.
  const auto loaded = Load(args[0]);
  if (!loaded) return kFailed;
  const std::string page = args.size() == 2 ? args[1] : "index.html";
  return WriteStandardOutput(page + std::string(kLevelLinkKey) + MakeLevelLink(loaded->level) +
                             "\n")
             ? 0
             : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  // Guards argv[1] below. With a command and nothing after it argc is 2, and the range that fills
  // args is empty rather than invalid.
  if (argc < 2) return Usage("no command given");
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "compile") return Compile(args);
  if (command == "decompile") return Decompile(args);
  if (command == "check") return Check(args);
  if (command == "solve") return Solve(args);
  if (command == "format") return Format(args);
  if (command == "link") return Link(args);
  // Help is looked for only in the command's place; "mapc compile --help" is refused as an unknown
  // option.
  if (command == "--help" || command == "-h") return WriteUsage("mapc", kUsage, kFailed);
  return Usage("unknown command '" + command + "'");
}
