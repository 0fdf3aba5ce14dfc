/*
 * Runs an editor script line by line: each line is split into words, matched to a command and
 * applied to the editor. Bad arguments are thrown as strings and caught in RunBatch, while
 * refusals by the editor come back as return values; both end as one diagnostic with the script's
 * name and line. Saves are only collected here, as finished text. Commands that ran before a bad
 * line stay applied in the editor.
 */
#include "editor/batch_script.hpp"

#include <charconv>
#include <sstream>
#include <variant>

#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {

namespace {

// Any run of white space separates words, so indentation and a carriage return at the line's end
// disappear, and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream stream{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The whole word has to be a number that fits an int: "-3" is accepted, while "12x", "+5" and
// "99999999999" give nullopt.
std::optional<int> Number(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The arguments of one command line, read as it goes.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

  // Throws a std::string, the type RunBatch catches; `what` names the argument in the message. The
  // position advances only after the word has been accepted.
  int Int(const char* what) {
    if (next_ >= words_.size()) throw std::string("missing ") + what;
    const auto value = Number(words_[next_]);
    if (!value) throw "'" + words_[next_] + "' is not a whole number (" + what + ")";
    ++next_;
    return *value;
  }
  int Tile() {
    if (next_ >= words_.size()) throw std::string("missing the tile word");
    const auto tile = TileByWord(words_[next_]);
    if (!tile) throw "'" + words_[next_] + "' is not a tile word";
    ++next_;
    return *tile;
  }
  // A missing word is not an error here; the command decides what it means.
  std::optional<std::string> Optional() {
    if (next_ >= words_.size()) return std::nullopt;
    return words_[next_++];
  }
  // Commands call this before they touch the editor, so a line with a word too many changes
  // nothing.
  void End() const {
    if (next_ < words_.size()) throw "unexpected '" + words_[next_] + "'";
  }

 private:
  std::vector<std::string> words_;
  // Word 0 is the command's name, so the arguments start at 1.
  std::size_t next_ = 1;
};

// Checked before the cast, which would otherwise turn 256 into 0 without a word.
std::uint8_t Byte(int value, const char* what) {
  if (value < 0 || value > 255) throw std::string(what) + " must be 0..255";
  return static_cast<std::uint8_t>(value);
}

// Runs one command; its problem, or none.
std::optional<std::string> RunCommand(const std::vector<std::string>& words, Editor& editor,
                                      const BatchHooks& hooks, int line,
                                      std::vector<PendingSave>& saves) {
  const std::string& name = words.front();
  Arguments args(words);
  std::optional<std::string> problem;
  if (name == "paint") {
    const int x = args.Int("X"), y = args.Int("Y"), tile = args.Tile();
    args.End();
    problem = editor.Paint(x, y, tile);
  } else if (name == "rect") {
    // Values in braces are evaluated from left to right, so the words are taken in the order
    // written; arguments in a function call's parentheses would not promise that.
    CellRect rect{args.Int("X0"), args.Int("Y0"), args.Int("X1"), args.Int("Y1")};
    const int tile = args.Tile();
    args.End();
    problem = editor.PaintRect(rect, tile);
  } else if (name == "fill") {
    const int x = args.Int("X"), y = args.Int("Y"), tile = args.Tile();
    args.End();
    problem = editor.Fill(x, y, tile);
  } else if (name == "erase") {
    const int x = args.Int("X"), y = args.Int("Y");
    args.End();
    problem = editor.Erase(x, y);
  } else if (name == "layer") {
    // An absent word compares unequal to "add" too, so a bare "layer" gets the same message.
    if (args.Optional() != "add") throw std::string("expected 'layer add GROUND AUTOON'");
    levels::LayerRecord record;
    record.ground = Byte(args.Int("GROUND"), "GROUND");
    record.autoon = Byte(args.Int("AUTOON"), "AUTOON");
    args.End();
    problem = editor.AddLayer(record);
  } else if (name == "move-to-layer") {
    CellRect rect{args.Int("X0"), args.Int("Y0"), args.Int("X1"), args.Int("Y1")};
    const int layer = args.Int("N");
    args.End();
    problem = editor.MoveToLayer(rect, layer);
  } else if (name == "resize") {
    levels::Margins grow;
    grow.left = args.Int("LEFT");
    grow.top = args.Int("TOP");
    grow.right = args.Int("RIGHT");
    grow.bottom = args.Int("BOTTOM");
    args.End();
    problem = editor.Resize(grow);
  } else if (name == "undo") {
    args.End();
    if (!editor.Undo()) problem = "nothing to undo";
  } else if (name == "redo") {
    args.End();
    if (!editor.Redo()) problem = "nothing to redo";
  } else if (name == "save") {
    // The text is made now, so later commands in the script do not alter what this save will
    // write. Without a path the empty string stands for the level's own file.
    PendingSave save{args.Optional().value_or(""), levels::WriteLevelText(editor.Document()), line};
    args.End();
    saves.push_back(std::move(save));
  } else if (name == "sleep") {
    const int seconds = args.Int("SECONDS");
    args.End();
    // Without a sleep hook the command is accepted and does not wait.
    if (hooks.sleep) hooks.sleep(seconds);
  } else {
    problem = "unknown command '" + name + "'";
  }
  return problem;
}

}  // namespace

std::variant<std::vector<PendingSave>, Diagnostic> RunBatch(std::string_view script,
                                                            const std::string& scriptName,
                                                            Editor& editor,
                                                            const BatchHooks& hooks) {
  std::vector<PendingSave> saves;
  int number = 0;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    // The last line may lack its line break. For "undo\nredo" the first line is 0 to 4 and the
    // second starts at 5; its end is the size, 9, so start becomes 10 and the loop stops.
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    start = end + 1;
    ++number;
    const auto words = Words(line);
    // The number has already gone up, so skipped lines count and a diagnostic points at the real
    // line. The first word is tested, not the first character, so a '#' may be indented.
    if (words.empty() || words.front().front() == '#') continue;
    std::optional<std::string> problem;
    try {
      problem = RunCommand(words, editor, hooks, number, saves);
    } catch (const std::string& message) {
      // Thrown messages speak of an argument only, so the command's name is put in front; returned
      // problems are passed on as they are.
      problem = words.front() + ": " + message;
    }
    if (problem) {
      Diagnostic diagnostic;
      diagnostic.place.file = scriptName;
      diagnostic.place.line = number;
      diagnostic.message = *problem;
      // Returning the diagnostic drops the saves collected so far.
      return diagnostic;
    }
    if (hooks.afterCommand) hooks.afterCommand(editor);
  }
  return saves;
}

}  // namespace scamper::editor
