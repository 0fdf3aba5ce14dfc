// scamper-edit: the level editor. In a window (src/platform/editor) or, with --batch, a
// script of edit commands applied to a level without one. The editor itself is src/editor.

#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "editor/batch_script.hpp"
#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "editor/new_level.hpp"
#include "editor/recovery.hpp"
#include "level/level_files.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/output_file.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tool_usage.hpp"
#ifdef SCAMPER_EDITOR_WINDOW
#include "app/game_files.hpp"
#include "app/game_folder.hpp"
#include "platform/editor/editor_window.hpp"
#include "render/sheet_loader.hpp"
#endif

namespace {

using namespace scamper;
using namespace scamper::editor;

// The 30 seconds are spelled out twice in this text, while the default itself is
// kRecoveryInterval: change them together.
constexpr const char* kUsage =
    "usage: edit [LEVEL] [--new [WxH]] [--recover | --discard-recovery]\n"
    "       edit LEVEL --batch EDITS [--recover | --discard-recovery]\n"
    "  LEVEL    level text (*.txt) or a map file (*.dat, decompiled to text; saved as\n"
    "           *.txt beside it); without it, a new level saved as untitled.txt, its size\n"
    "           chosen in the window\n"
    "  --new [WxH]  starts a new level of W x H cells (without a size, chosen in the\n"
    "           window), to be saved as LEVEL\n"
    "  EDITS    one command a line: paint X Y WORD, rect X0 Y0 X1 Y1 WORD, fill X Y WORD,\n"
    "           erase X Y, layer add GROUND AUTOON, layer set N GROUND AUTOON,\n"
    "           layer remove N, move-to-layer X0 Y0 X1 Y1 N, copy X0 Y0 X1 Y1, paste X Y,\n"
    "           move X0 Y0 X1 Y1 DX DY,\n"
    "           resize LEFT TOP RIGHT BOTTOM, undo, redo, save [PATH], sleep SECONDS\n"
    "           (cells are column and row from the top-left, from 0)\n"
    "  --recover           start from the unsaved edits of .LEVEL.recover\n"
    "  --discard-recovery  remove .LEVEL.recover and start from the level file\n"
    "  --recovery-interval SECONDS  between writes of .LEVEL.recover (30)\n"
    "Without --batch the level opens in a window (keys: see scamper-edit(1)).\n"
    "Unsaved edits are kept in .LEVEL.recover beside the level (every 30 s and on close);\n"
    "the window offers them back.\n";

// 1 means the work failed, on a file, a script or the recovery; 2 means the command line was
// refused or asks for a window this build does not have.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// An empty batch selects the window, so it doubles as the mode switch. An empty level is allowed
// in the window, where a free untitled name stands in for it.
struct Options {
  std::string level;
  std::string batch;
  bool recover = false;
  bool discardRecovery = false;
  double recoveryInterval = kRecoveryInterval;
  bool makeNew = false;
  int newWidth = 0;  // a new level of this size, when not 0
  int newHeight = 0;
};

// "WxH" with both sides kSmallestNewSide..kLargestNewSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, end, height);
  // Both numbers must end exactly where expected, so 40x20 passes while 40x20x3 and 40x do not.
  // from_chars reads a minus sign, but the lower bound then refuses the value. On false, width or
  // height may already have been overwritten.
  return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end &&
         width >= kSmallestNewSide && height >= kSmallestNewSide && width <= kLargestNewSide &&
         height <= kLargestNewSide;
}

bool StartsWithDigit(const std::string& text) {
  // isdigit is undefined for negative values, which a plain char can hold, hence the cast. Empty
  // text gives false, so a --new at the end of the line counts as one without a size.
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

// Returns the status, so that ParseOptions can report a problem and leave in one statement.
int Usage(const std::string& problem) {
  std::cerr << "edit: " << problem << "\n" << kUsage;
  return kBadUsage;
}

// The options, or the status to exit with.
std::variant<Options, int> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return WriteUsage("edit", kUsage, kFailed);
    // The next word is taken as a size when it starts with a digit; in --new cave.txt it is left
    // to be read as the level. A level name that starts with a digit therefore has to stand before
    // --new.
    if (arg == "--new" && !StartsWithDigit(i + 1 < args.size() ? args[i + 1] : "")) {
      options.makeNew = true;  // its size chosen in the window
    } else if (arg == "--batch" || arg == "--recovery-interval" || arg == "--new") {
      // A --new without a following word was handled above, so this concerns the other two
      // options.
      if (i + 1 == args.size()) return Usage(arg + " needs a value");
      if (arg == "--batch") {
        options.batch = args[++i];
      } else if (arg == "--new") {
        options.makeNew = true;
        if (!ParseSize(args[++i], options.newWidth, options.newHeight))
          return Usage("--new needs a size WxH, each side " + std::to_string(kSmallestNewSide) +
                       " to " + std::to_string(kLargestNewSide));
      } else {
        // std::stod throws one exception for text that is no number and another for a number out
        // of range; both end in the same message.
        try {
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
  // These checks wait until all words are read, because the options may come in any order. A batch
  // needs a level, as its recovery file and its plain saves take their names from it.
  if (!options.batch.empty() && options.level.empty()) return Usage("no level given");
  if (!options.batch.empty() && options.makeNew)
    return Usage("--new makes a level in the window, not with --batch");
  if (options.recover && options.discardRecovery)
    return Usage("--recover and --discard-recovery exclude each other");
  return options;
}

// The level file's document (a map file decompiled); none after saying why.
std::optional<levels::LevelDocument> ReadDocument(const std::string& path) {
  auto loaded = levels::LoadLevelFile(path);
  if (auto* message = std::get_if<std::string>(&loaded)) {
    std::cerr << *message << "\n";
    return std::nullopt;
  }
  auto& level = std::get<levels::LoadedLevel>(loaded);
  // Level text arrives with its document, which is moved out. Otherwise a document is built from
  // the loaded level, which can fail.
  if (level.document) return std::move(*level.document);
  auto document = levels::DocumentOf(level.level, "# decompiled from " + path);
  if (!document) std::cerr << path << ": error: too many kinds of cell to write\n";
  return document;
}

// The document to edit: the level file's, or the recovery file's; none after saying why.
std::optional<levels::LevelDocument> Open(const Options& options, bool& fromRecovery) {
  // The removal has to come before the read, or the edits being discarded would still be found and
  // refused below.
  if (options.discardRecovery) RemoveRecovery(options.level);
  const auto recovered = ReadRecovery(options.level);
  // A batch run cannot ask, so it stops. Going on would put the waiting edits at risk, because Run
  // overwrites or removes the recovery file. With --recover but no such file, the level file is
  // opened as usual.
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
    // Set on success alone, so the caller has to pass it in as false.
    fromRecovery = true;
    return std::move(std::get<levels::LevelDocument>(read));
  }
  return ReadDocument(options.level);
}

// Saves are collected while the script runs and written after its last command, so a command that
// fails leaves the level files as they were. The script is read before Open, so an unreadable one
// does not cost the recovery file, even with --discard-recovery.
int Run(const Options& options) {
  auto script = ReadInputFile(options.batch, kEditScriptLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&script)) {
    std::cerr << options.batch << ": error: " << problem->what << "\n";
    return kFailed;
  }
  bool fromRecovery = false;
  auto document = Open(options, fromRecovery);
  if (!document) return kFailed;
  Editor editor(std::move(*document));
  // The recovered edits are not in the level file yet. Without this mark, a script that changes
  // nothing would look unmodified at the end, and the recovery file would be removed with the
  // edits in it.
  if (fromRecovery) editor.MarkUnsaved();

  using Clock = std::chrono::steady_clock;
  auto lastRecovery = Clock::now();
  // Runs between commands, not on a timer. With an interval of 30 and edited commands ending at
  // 20, 40, 60 and 80 seconds, it writes at 40 and at 80, since at 60 just 20 seconds have passed
  // since the last write.
  auto keepRecovery = [&](const Editor& current) {
    const std::chrono::duration<double> since = Clock::now() - lastRecovery;
    if (!current.Modified() || since.count() < options.recoveryInterval) return;
    if (const auto reason =
            WriteRecovery(options.level, levels::WriteLevelText(current.Document())))
      std::cerr << RecoveryPathOf(options.level) << ": warning: cannot write: " << *reason << "\n";
    // Reset after a failed write too, so the warning comes once per interval and not after every
    // command.
    lastRecovery = Clock::now();
  };
  BatchHooks hooks;
  hooks.afterCommand = keepRecovery;
  hooks.sleep = [](double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  };
  auto result = RunBatch(std::get<std::string>(script), options.batch, editor, hooks);
  if (auto* problem = std::get_if<Diagnostic>(&result)) {
    std::cerr << FormatDiagnostic(*problem) << "\n";
    // The edits made before the failing command go to the recovery file, and the next run has to
    // choose between --recover and --discard-recovery.
    if (editor.Modified()) WriteRecovery(options.level, levels::WriteLevelText(editor.Document()));
    return kFailed;
  }
  bool savedLevel = false;
  for (const PendingSave& save : std::get<std::vector<PendingSave>>(result)) {
    const std::string path = save.path.empty() ? options.level : save.path;
    // Checked as the loop reaches each save, so earlier saves of the same script are already on
    // disk when a later one is refused.
    if (levels::IsBinaryLevelPath(path)) {
      std::cerr << options.batch << ":" << save.line << ": error: " << path
                << ": the editor saves level text; compile it with scamper-mapc\n";
      return kFailed;
    }
    if (const auto reason = WriteFileReplacing(path, save.text)) {
      std::cerr << path << ": error: cannot write the file: " << *reason << "\n";
      return kFailed;
    }
    // A save counts when it went to the level itself and holds the final text. After paint, save,
    // paint the saved text lacks the second paint, so this is false and the edits go to the
    // recovery file.
    if (save.path.empty()) savedLevel = save.text == levels::WriteLevelText(editor.Document());
  }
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

#ifdef SCAMPER_EDITOR_WINDOW

// untitled.txt, or untitled-2.txt and so on when that is taken.
std::string UntitledPath() {
  std::error_code ignored;
  for (int n = 1;; ++n) {
    const std::string path = n == 1 ? "untitled.txt" : "untitled-" + std::to_string(n) + ".txt";
    // With an error code passed in, exists answers false on an error instead of throwing, which
    // ends the search with that name.
    if (!std::filesystem::exists(path, ignored)) return path;
  }
}

// Level text beside a map file: NAME.txt for NAME.dat.
std::string TextPathOf(const std::string& path) {
  if (!levels::IsBinaryLevelPath(path)) return path;
  return std::filesystem::path(path).replace_extension(".txt").string();
}

// The game's sheet: beside the program in the build's game folder, or in the install's data.
std::string GameSheet(const char* argv0) {
  std::error_code ec;
  // On Linux this link leads to the running program however it was started; argv0 is the fallback
  // when it cannot be read.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return GameFilesIn(FindGameFolder(self.parent_path())).sheet;
}

int RunWindow(const Options& options, const char* argv0) {
  auto sheets = LoadSheets(GameSheet(argv0));
  if (auto* problem = std::get_if<std::string>(&sheets)) {
    std::cerr << *problem << "\n";
    return kFailed;
  }
  std::error_code ignored;
  const bool makeNew = options.level.empty() || options.makeNew;
  const std::string savePath = options.level.empty() ? UntitledPath() : TextPathOf(options.level);
  std::optional<levels::LevelDocument> document;
  std::optional<std::string> offered;  // a recovery file to offer back in the window
  bool recovered = false;
  // A new level does not replace a file that is there already. This and the next check come before
  // the recovery file is touched, so a refused start leaves it in place.
  if (makeNew && std::filesystem::exists(savePath, ignored)) {
    std::cerr << savePath << ": error: the file exists: open it without --new\n";
    return kFailed;
  }
  // The two paths differ when a map file was given: one.dat would be saved as one.txt, and a
  // one.txt already there would be overwritten.
  if (!makeNew && savePath != options.level && std::filesystem::exists(savePath, ignored)) {
    std::cerr << options.level << ": error: " << savePath
              << " exists beside it: open the level text instead\n";
    return kFailed;
  }
  if (options.discardRecovery) RemoveRecovery(savePath);
  // Looked up by the path to save to, so for one.dat it is the recovery file of one.txt.
  const auto waiting = ReadRecovery(savePath);
  if (waiting && options.recover) {
    auto read = levels::ReadLevelText(*waiting, RecoveryPathOf(savePath));
    if (auto* problem = std::get_if<Diagnostic>(&read)) {
      std::cerr << FormatDiagnostic(*problem) << "\n";
      return kFailed;
    }
    document = std::move(std::get<levels::LevelDocument>(read));
    recovered = true;
  } else {
    // Unlike a batch run, the window goes on with the level file or a new level and hands the
    // waiting edits to the screen.
    offered = waiting;
    if (makeNew) {
      // A size of 0 means none was given; the default size then serves until one is chosen in the
      // window.
      auto made = NewWalledLevel(options.newWidth != 0 ? options.newWidth : kNewLevelWidth,
                                 options.newHeight != 0 ? options.newHeight : kNewLevelHeight,
                                 editwin::kNewLevelComment);
      if (const auto* problem = std::get_if<std::string>(&made)) {
        std::cerr << "edit: " << *problem << "\n";
        return kFailed;
      }
      document = std::move(std::get<levels::LevelDocument>(made));
    } else {
      document = ReadDocument(options.level);
    }
    if (!document) return kFailed;
  }
  Editor editor(std::move(*document));
  if (recovered) editor.MarkUnsaved();
  // The editor is moved into the screen, so the unsaved mark has to be set before this line.
  editwin::EditorScreen screen(std::move(editor), savePath, offered);
  screen.AddCheck("deep check", DeepCheckFindings);
  // ParseSize sets both sides or fails, so testing the width is enough. A recovered document
  // already has its size.
  if (makeNew && options.newWidth == 0 && !recovered) screen.ChooseNewSize();
  editwin::EditorWindowSettings settings;
  settings.title = std::filesystem::path(savePath).filename().string();
  settings.recoveryInterval = options.recoveryInterval;
  return editwin::RunEditorWindow(screen, std::get<Sheets>(sheets), settings);
}

#else

// Takes the same parameters as the windowed version, so main calls it without a condition of its
// own.
int RunWindow(const Options&, const char*) {
  std::cerr << "edit: this build has no window: use --batch\n";
  return kBadUsage;
}

#endif

}  // namespace

int main(int argc, char** argv) {
  ReportFileSizeLimitAsWriteError();
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = ParseOptions(args);
  // An int here is the final exit status, from --help or from a refused command line.
  if (auto* status = std::get_if<int>(&parsed)) return *status;
  const Options& options = std::get<Options>(parsed);
  if (options.batch.empty()) return RunWindow(options, argv[0]);
  return Run(options);
}
