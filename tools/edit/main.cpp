// scamper-edit: the level editor. For now its batch mode: a script of edit commands
// applied to a level, without a window. The editor itself is src/editor.

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "editor/batch_script.hpp"
#include "editor/editor.hpp"
#include "editor/recovery.hpp"
#include "level/level_files.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"

namespace {

using namespace scamper;
using namespace scamper::editor;

constexpr const char* kUsage =
    "usage: edit LEVEL --batch EDITS [--recover | --discard-recovery]\n"
    "  LEVEL    level text (*.txt) or a map file (*.dat, decompiled to text)\n"
    "  EDITS    one command a line: paint X Y WORD, rect X0 Y0 X1 Y1 WORD, fill X Y WORD,\n"
    "           erase X Y, layer add GROUND AUTOON, move-to-layer X0 Y0 X1 Y1 N,\n"
    "           resize LEFT TOP RIGHT BOTTOM, undo, redo, save [PATH], sleep SECONDS\n"
    "           (cells are column and row from the top-left, from 0)\n"
    "  --recover           start from the unsaved edits of .LEVEL.recover\n"
    "  --discard-recovery  remove .LEVEL.recover and start from the level file\n"
    "Unsaved edits are kept in .LEVEL.recover beside the level (every 30 s and on close).\n";

// Status 1 means that the work failed, 2 that the command line was wrong.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// An empty level or batch stands for "not given", so passing an empty string counts as leaving the
// argument out.
struct Options {
  std::string level;
  std::string batch;
  bool recover = false;
  bool discardRecovery = false;
  double recoveryInterval = kRecoveryInterval;
};

// Returns the exit status, so that ParseOptions can report a problem and leave in one statement.
int Usage(const std::string& problem) {
  std::cerr << "edit: " << problem << "\n" << kUsage;
  return kBadUsage;
}

// The options, or the status to exit with.
std::variant<Options, int> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--batch" || arg == "--recovery-interval") {
      // Guards the ++i below, which takes the next argument as the value even when it begins with
      // a dash.
      if (i + 1 == args.size()) return Usage(arg + " needs a value");
      if (arg == "--batch") {
        options.batch = args[++i];
      } else {
        try {
          // std::stod throws when the text does not start with a number or the number is out of
          // range; both end as a usage error.
          options.recoveryInterval = std::stod(args[++i]);
        } catch (...) {
          return Usage("--recovery-interval needs a number of seconds");
        }
      }
    } else if (arg == "--recover") {
      options.recover = true;
    } else if (arg == "--discard-recovery") {
      options.discardRecovery = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (options.level.empty()) {
      options.level = arg;
    } else {
      return Usage("more than one level given");
    }
  }
  if (options.level.empty()) return Usage("no level given");
  if (options.batch.empty()) return Usage("the editor's window is not built yet: use --batch");
  if (options.recover && options.discardRecovery)
    return Usage("--recover and --discard-recovery exclude each other");
  return options;
}

// The document to edit: the level file's, or the recovery file's; none after saying why.
std::optional<levels::LevelDocument> Open(const Options& options, bool& fromRecovery) {
  // Comes before ReadRecovery, so that a discarded file is not found again and reported as unsaved
  // edits.
  if (options.discardRecovery) RemoveRecovery(options.level);
  const auto recovered = ReadRecovery(options.level);
  // Neither version is picked silently: opening the level while a recovery file exists takes an
  // explicit choice. With --recover but no recovery file, control falls through to the level file.
  if (recovered && !options.recover) {
    std::cerr << options.level << ": error: " << RecoveryPathOf(options.level)
              << " holds unsaved edits from an earlier session: --recover opens them, "
                 "--discard-recovery drops them\n";
    return std::nullopt;
  }
  if (recovered) {
    auto read = levels::ReadLevelText(*recovered, RecoveryPathOf(options.level));
    if (auto* problem = std::get_if<Diagnostic>(&read)) {
      std::cerr << FormatDiagnostic(*problem) << "\n";
      return std::nullopt;
    }
    fromRecovery = true;
    return std::move(std::get<levels::LevelDocument>(read));
  }
  auto loaded = levels::LoadLevelFile(options.level);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return std::nullopt;
  }
  auto& level = std::get<levels::LoadedLevel>(loaded);
  // A loaded level that carries its own document is edited as that document; otherwise one is
  // built from the level's contents, which fails when there are too many kinds of cell.
  if (level.document) return std::move(*level.document);
  auto document = levels::DocumentOf(level.level, "# decompiled from " + options.level);
  if (!document) std::cerr << options.level << ": error: too many kinds of cell to write\n";
  return document;
}

int Run(const Options& options) {
  // Read before Open, because Open may delete the recovery file. An unreadable script thus ends
  // the run with the recovery file still in place.
  auto script = ReadInputFile(options.batch, kEditScriptLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&script)) {
    std::cerr << options.batch << ": error: " << problem->what << "\n";
    return kFailed;
  }
  bool fromRecovery = false;
  auto document = Open(options, fromRecovery);
  if (!document) return kFailed;
  Editor editor(std::move(*document));
  // Recovered edits are not in the level file yet. Without this mark, a script that changes
  // nothing would reach the end with Modified() false, and the recovery file would be removed.
  if (fromRecovery) editor.MarkUnsaved();

  using Clock = std::chrono::steady_clock;
  // The first interval counts from here, on a steady clock that changes to the system time do not
  // disturb.
  auto lastRecovery = Clock::now();
  // Captures by reference, which works because options and lastRecovery outlive the RunBatch call
  // that uses the hook.
  auto keepRecovery = [&](const Editor& current) {
    const std::chrono::duration<double> since = Clock::now() - lastRecovery;
    if (!current.Modified() || since.count() < options.recoveryInterval) return;
    if (const auto reason =
            WriteRecovery(options.level, levels::WriteLevelText(current.Document())))
      std::cerr << RecoveryPathOf(options.level) << ": warning: cannot write: " << *reason << "\n";
    // Restarts the interval even after a failed write, so the warning appears at most once per
    // interval and not after each command.
    lastRecovery = Clock::now();
  };
  BatchHooks hooks;
  hooks.afterCommand = keepRecovery;
  hooks.sleep = [](double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  };
  auto result = RunBatch(std::get<std::string>(script), options.batch, editor, hooks);
  // A script error returns before the loop below, so none of the saves the script asked for is
  // written.
  if (auto* problem = std::get_if<Diagnostic>(&result)) {
    std::cerr << FormatDiagnostic(*problem) << "\n";
    if (editor.Modified()) WriteRecovery(options.level, levels::WriteLevelText(editor.Document()));
    return kFailed;
  }
  bool savedLevel = false;
  for (const PendingSave& save : std::get<std::vector<PendingSave>>(result)) {
    // A save without a path goes to the level itself. If the level was opened from a map file,
    // that path is refused just below, so such a script has to name a text file.
    const std::string path = save.path.empty() ? options.level : save.path;
    if (levels::IsBinaryLevelPath(path)) {
      std::cerr << options.batch << ":" << save.line << ": error: " << path
                << ": the editor saves level text; compile it with scamper-mapc\n";
      return kFailed;
    }
    if (const auto reason = WriteFileReplacing(path, save.text)) {
      std::cerr << path << ": error: cannot write the file: " << *reason << "\n";
      return kFailed;
    }
    // True only if the text saved to the level is still the final document. After "save" and then
    // a "paint" that changes a cell the texts differ, so the recovery file is kept. A save with
    // its own path leaves the flag alone, and a later bare save overrides an earlier one.
    if (save.path.empty()) savedLevel = save.text == levels::WriteLevelText(editor.Document());
  }
  // The recovery file goes once the level file holds the final text or there is nothing unsaved;
  // otherwise the final document is written to it, whatever the interval says.
  if (savedLevel || !editor.Modified()) {
    RemoveRecovery(options.level);
  } else if (const auto reason =
                 WriteRecovery(options.level, levels::WriteLevelText(editor.Document()))) {
    std::cerr << RecoveryPathOf(options.level)
              << ": error: cannot keep the unsaved edits: " << *reason << "\n";
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = ParseOptions(args);
  // An int here is an exit status already decided, 0 after the help text or 2 after a usage error.
  if (auto* status = std::get_if<int>(&parsed)) return *status;
  return Run(std::get<Options>(parsed));
}
