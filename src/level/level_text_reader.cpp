/*
 * Reads level text one line at a time into a LevelDocument, or stops at the first error with its
 * place and an example of the right form. Parse splits and decodes the text, and ParseLine passes
 * each line on according to `section_`, which moves forward from header to map, with or without a
 * legend between. The legend is recorded as it is read, so map rows can be checked against it at
 * once. Parsing steps return nothing on success, and a Diagnostic goes straight up through the
 * callers. The document is moved out at the end, so a parser serves for one text.
 */
#include "level/level_text_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "level/legend.hpp"
#include "world/tile_catalogue.hpp"
#include "world/utf8.hpp"

namespace scamper::levels {
namespace {

using Line = std::u32string;

// The text is UTF-8, but the column counts characters, so it stays right after letters that take
// several bytes.
struct Token {
  std::string text;
  int column = 0;  // 1-based
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

std::string Utf8Of(const Line& line, std::size_t from, std::size_t to) {
  return EncodeUtf8(std::u32string_view(line).substr(from, to - from));
}

// Blanks and tabs are named in words because they would be hard to see between quotes.
std::string Quoted(char32_t c) {
  if (c == U' ') return "' ' (a blank)";
  if (c == U'\t') return "a tab";
  if (!IsValidKey(c)) {
    return std::string("'")
        .append(ShownCharacter(c))
        .append("' (an invisible or control character)");
  }
  return std::string("'").append(EncodeUtf8(c)).append("'");
}

// What each part of level text looks like, shown with every error in that part.
constexpr const char* kHeaderExample = "layer 0 ground 0 autoon 0";
constexpr const char* kTrailingExample = "trailing 00 ff";
constexpr const char* kLegendExample =
    "  b = terrain block-red layer 1 object switch-floor layer 1";
constexpr const char* kMapExample = "#S....E#   (one character per cell, rows equally wide)";

// The byte at `offset`, shown as \xNN.
std::string ByteAt(std::string_view raw, std::size_t offset) {
  constexpr char kHex[] = "0123456789abcdef";
  // The unsigned type keeps bytes from 80 up from becoming negative indexes. The byte e9 gives
  // digits 14 and 9, shown as \xe9.
  const auto byte = static_cast<unsigned char>(raw[offset]);
  return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// The comment of a line from its first '#' at or after `from`, without the blanks (and
// carriage returns) that end it.
void KeepComment(const Line& line, std::size_t from, TextLine& into) {
  // Without a '#' the comment stays empty. A kept comment includes its '#', so an empty one
  // reliably means there was none.
  const std::size_t at = line.find(U'#', from);
  if (at == Line::npos) return;
  std::size_t end = line.size();
  while (end > at && (IsBlank(line[end - 1]) || line[end - 1] == U'\r')) --end;
  into.comment = Utf8Of(line, at, end);
  into.commentColumn = static_cast<int>(at);
}

// Words of `line` from index `from`, up to a '#' that starts a comment.
std::vector<Token> Tokenize(const Line& line, std::size_t from) {
  // A '#' ends a word even with no blank before it, so `0#x` gives the word 0. For `layer 0 ground
  // 3` the columns are 1, 7, 9 and 15.
  std::vector<Token> tokens;
  std::size_t i = from;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == U'#') break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != U'#') ++i;
    tokens.push_back({Utf8Of(line, start, i), static_cast<int>(start) + 1});
  }
  return tokens;
}

// The whole word must be the number: `12x`, `+5` and values too large for long long give nothing,
// while a leading minus is accepted.
std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> ParseHexByte(const std::string& text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
  // The length test refuses `f` and `0ff`, which would otherwise parse as hex numbers.
  if (text.size() != 2 || ec != std::errc() || ptr != end) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

class TextParser {
 public:
  explicit TextParser(const std::string& name) : name_(name) {
    for (const LegendEntry& entry : DefaultLegend()) legend_[entry.key] = 0;
  }
  std::variant<LevelDocument, Diagnostic> Parse(std::string_view text);

 private:
  enum class Section { header, legend, map };
  using Kind = TextLine::Kind;
  // Walks the words of one line, failing at the column of the word that is wrong.
  struct Words {
    // A reference, so the token list must outlive the walker; callers keep both in the same scope.
    const std::vector<Token>& tokens;
    std::size_t next = 0;
    bool Done() const { return next >= tokens.size(); }
    // Peek and Take do not check for the end, so Done must be false before either is called.
    const Token& Peek() const { return tokens[next]; }
    const Token& Take() { return tokens[next++]; }
  };

  std::optional<Diagnostic> ParseLine(const Line& line, std::string_view written);
  std::optional<Diagnostic> ParseHeaderLine(const Line& line, TextLine& read);
  std::optional<Diagnostic> ParseLayer(Words& words, TextLine& read);
  std::optional<Diagnostic> ParseTrailing(Words& words, TextLine& read);
  std::optional<Diagnostic> ParseLegendLine(const Line& line, TextLine& read);
  std::optional<Diagnostic> ParseLegendLineWithoutEquals(const Line& line, std::size_t keyAt,
                                                         std::size_t nextAt, TextLine& read);
  std::optional<Diagnostic> ParseCellParts(Words& words, Cell& cell);
  std::optional<Diagnostic> ParseMapRow(const Line& line, std::string_view written);

  std::optional<Diagnostic> Number(Words& words, const std::string& what, long long lowest,
                                   long long highest, long long& value);
  std::optional<Diagnostic> Tile(Words& words, const std::string& what, std::uint8_t& tile);
  // An error at `column` of the current line, with an example of what the part of the
  // text being read looks like.
  Diagnostic Fail(int column, std::string message) const {
    return Diagnostic{{name_, lineNumber_, column},
                      std::move(message) + "; for example `" + example_ + "`"};
  }
  const char* ExampleOf(Section section) const {
    switch (section) {
      case Section::header:
        return kHeaderExample;
      case Section::legend:
        return kLegendExample;
      case Section::map:
        return kMapExample;
    }
    return kHeaderExample;
  }

  std::string name_;
  Section section_ = Section::header;
  int lineNumber_ = 0;
  LevelDocument document_;
  std::map<char32_t, int> legend_;  // each key's line; 0 for the default legend, which a
                                    // level may override once
  int layerCount_ = 0;
  int blankLineInMap_ = 0;  // a blank line after some rows; rows after it are an error
  int lineEnd_ = 1;         // the column just past the current line's last character
  // Reset for each line from its section; a step that knows a closer example replaces it before
  // failing.
  std::string example_ = kHeaderExample;
};

std::variant<LevelDocument, Diagnostic> TextParser::Parse(std::string_view text) {
  // Editors on some systems start UTF-8 text with a byte-order mark; it is no cell.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Removed before the lines are split, so that the first character of the text still has column
  // 1.
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    document_.byteOrderMark = true;
  }
  const std::size_t firstBreak = text.find('\n');
  // The first line break decides for the whole document. The test for `firstBreak > 0` keeps the
  // look at the previous character inside the text.
  document_.crlf =
      firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
  document_.finalLineBreak = text.empty() || text.back() == '\n';
  std::size_t start = 0;
  // A line break at the very end starts no further line: "map\n#\n" is two lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // `written` keeps a carriage return so that the line can be given back unchanged, while `raw`
    // drops it so that it is not taken for a cell.
    const std::string_view written = text.substr(start, end - start);
    std::string_view raw = written;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++lineNumber_;
    const DecodedText decoded = DecodeUtf8(raw);
    example_ = ExampleOf(section_);
    if (decoded.badOffset) {
      // The column is the one after the characters decoded so far.
      return Fail(static_cast<int>(decoded.characters.size()) + 1,
                  "byte " + ByteAt(raw, *decoded.badOffset) +
                      " is not valid UTF-8: level text is UTF-8 (or plain ASCII)");
    }
    lineEnd_ = static_cast<int>(decoded.characters.size()) + 1;
    if (auto error = ParseLine(decoded.characters, written)) return *error;
    start = end + 1;
  }
  ++lineNumber_;  // errors about a missing part point just past the last line
  if (section_ != Section::map) {
    example_ = "map";
    return Fail(1, "the level has no `map` section: a line `map`, then the rows of cells");
  }
  if (document_.rows.empty()) {
    example_ = kMapExample;
    return Fail(1, "the `map` section has no rows");
  }
  return std::move(document_);
}

// A line is added to the document once it has parsed. Map rows take their own way because they are
// stored in `rows` and the blank lists, not in `lines`.
std::optional<Diagnostic> TextParser::ParseLine(const Line& line, std::string_view written) {
  if (section_ == Section::map) return ParseMapRow(line, written);
  TextLine read;
  read.written = std::string(written);
  auto error =
      section_ == Section::header ? ParseHeaderLine(line, read) : ParseLegendLine(line, read);
  if (error) return error;
  document_.lines.push_back(std::move(read));
  return std::nullopt;
}

std::optional<Diagnostic> TextParser::ParseHeaderLine(const Line& line, TextLine& read) {
  const std::vector<Token> tokens = Tokenize(line, 0);
  Words words{tokens};
  KeepComment(line, 0, read);
  // No words means the line is empty or holds just a comment, and the kept comment tells which.
  if (words.Done()) {
    read.kind = read.comment.empty() ? Kind::blank : Kind::comment;
    return std::nullopt;
  }
  const Token& keyword = words.Take();
  if (keyword.text == "layer") return ParseLayer(words, read);
  if (keyword.text == "trailing") return ParseTrailing(words, read);
  if (keyword.text == "legend" || keyword.text == "map") {
    // Comments are not words, so `map # start` is accepted.
    if (!words.Done())
      return Fail(words.Peek().column, "nothing may follow `" + keyword.text + "`");
    // The new section applies from the next line on, as this one has already been handed out.
    section_ = keyword.text == "legend" ? Section::legend : Section::map;
    read.kind = keyword.text == "legend" ? Kind::legend : Kind::map;
    return std::nullopt;
  }
  return Fail(keyword.column, "unknown word '" + ShownText(keyword.text) +
                                  "'; expected `layer`, `trailing`, `legend` or `map`");
}

std::optional<Diagnostic> TextParser::ParseLayer(Words& words, TextLine& read) {
  // Noted before Number takes the word, so that an index out of order can still be reported at its
  // own column.
  const int indexColumn = words.Done() ? lineEnd_ : words.Peek().column;
  long long index = 0;
  if (auto error = Number(words, "layer index", 0, INT32_MAX, index)) return error;
  // Requiring the next free index makes an index equal to the layer's position: the first layer
  // line must say 0, the second 1.
  if (index != layerCount_) {
    return Fail(indexColumn, "layers are declared in order: expected `layer " +
                                 std::to_string(layerCount_) + "`, found layer " +
                                 std::to_string(index));
  }
  LayerRecord record;
  bool seenGround = false;
  bool seenAutoon = false;
  // The fields may come in either order, and one left out keeps the default value of LayerRecord.
  while (!words.Done()) {
    const Token& field = words.Take();
    bool* seen = field.text == "ground"   ? &seenGround
                 : field.text == "autoon" ? &seenAutoon
                                          : nullptr;
    if (!seen)
      return Fail(field.column, "unknown layer field '" + ShownText(field.text) +
                                    "'; expected `ground` or `autoon`");
    if (*seen) return Fail(field.column, "`" + field.text + "` is given twice");
    *seen = true;
    long long value = 0;
    if (auto error = Number(words, field.text, 0, 255, value)) return error;
    (field.text == "ground" ? record.ground : record.autoon) = static_cast<std::uint8_t>(value);
  }
  read.kind = Kind::layer;
  // Counted after the whole line has parsed; the line gets the old count and the next layer the
  // new one.
  read.layerIndex = layerCount_++;
  read.layer = record;
  return std::nullopt;
}

// The keyword may stand on several lines, whose bytes LevelOf joins in order, and a line with no
// bytes is accepted.
std::optional<Diagnostic> TextParser::ParseTrailing(Words& words, TextLine& read) {
  example_ = kTrailingExample;
  read.kind = Kind::trailing;
  while (!words.Done()) {
    const Token& token = words.Take();
    auto byte = ParseHexByte(token.text);
    if (!byte) {
      return Fail(token.column, "'" + ShownText(token.text) + "' is not a byte in two hex digits");
    }
    read.bytes.push_back(*byte);
  }
  return std::nullopt;
}

std::optional<Diagnostic> TextParser::ParseLegendLine(const Line& line, TextLine& read) {
  std::size_t keyAt = 0;
  while (keyAt < line.size() && IsBlank(line[keyAt])) ++keyAt;
  if (keyAt == line.size()) {
    read.kind = Kind::blank;
    return std::nullopt;
  }

  // For `  b = terrain dirt` the key is at index 2 and the search starts at 3 and stops at the '='
  // at 4.
  std::size_t equalsAt = keyAt + 1;
  while (equalsAt < line.size() && IsBlank(line[equalsAt])) ++equalsAt;
  const bool hasEquals = equalsAt < line.size() && line[equalsAt] == U'=';
  const char32_t key = line[keyAt];
  const int keyColumn = static_cast<int>(keyAt) + 1;

  // The '=' is looked for before a comment is considered, so `# = ...` defines the character '#'
  // while `# note` is a comment.
  if (!hasEquals) return ParseLegendLineWithoutEquals(line, keyAt, equalsAt, read);
  if (!IsValidKey(key)) return Fail(keyColumn, Quoted(key) + " cannot be a legend key");
  // A nonzero line means the level itself has defined the key; redefining a default one is
  // allowed.
  if (auto earlier = legend_.find(key); earlier != legend_.end() && earlier->second != 0) {
    return Fail(keyColumn, "legend key " + Quoted(key) + " is already defined on line " +
                               std::to_string(earlier->second));
  }

  // Words are read from behind the '=', as a key of '#' would otherwise turn the whole line into a
  // comment.
  const std::vector<Token> tokens = Tokenize(line, equalsAt + 1);
  Words words{tokens};
  if (auto error = ParseCellParts(words, read.cell)) return error;
  legend_[key] = lineNumber_;
  read.kind = Kind::legendEntry;
  read.key = key;
  KeepComment(line, equalsAt + 1, read);
  return std::nullopt;
}

// A legend line with no '=' after its first character: a comment, the `map` keyword,
// or a mistake to explain.
std::optional<Diagnostic> TextParser::ParseLegendLineWithoutEquals(const Line& line,
                                                                   std::size_t keyAt,
                                                                   std::size_t nextAt,
                                                                   TextLine& read) {
  const char32_t key = line[keyAt];
  const int keyColumn = static_cast<int>(keyAt) + 1;
  if (key == U'#') {
    read.kind = Kind::comment;
    KeepComment(line, keyAt, read);
    return std::nullopt;
  }
  // At least one word comes back, since the character at `keyAt` is neither a blank nor '#'. The
  // uses of `tokens[0]` below depend on that.
  const std::vector<Token> tokens = Tokenize(line, keyAt);
  if (tokens.size() == 1 && tokens[0].text == "map") {
    section_ = Section::map;
    read.kind = Kind::map;
    KeepComment(line, keyAt, read);
    return std::nullopt;
  }
  if (tokens[0].text == "layer" || tokens[0].text == "trailing" || tokens[0].text == "legend") {
    return Fail(keyColumn, "`" + tokens[0].text + "` belongs before `legend`");
  }
  // Another character directly after the first means a longer word, as in `ab = ...`.
  if (nextAt < line.size() && nextAt == keyAt + 1) {
    return Fail(keyColumn, "a legend key is one character, followed by '='");
  }
  // For `  b terrain dirt` this is index 4, column 5, where the '=' was due; if the line ends
  // after the key, it is the column past the end.
  return Fail(static_cast<int>(nextAt) + 1, "expected '=' after the legend key " + Quoted(key));
}

// terrain TILE [layer N] and/or object TILE [layer N] [flag F], in either order.
std::optional<Diagnostic> TextParser::ParseCellParts(Words& words, Cell& cell) {
  if (words.Done()) return Fail(lineEnd_, "expected `terrain` or `object` after '='");
  // The starting values are open air on layer 0 and no object, so an entry that gives just an
  // object has open air as its terrain.
  cell = Cell{{static_cast<std::uint8_t>(Tiles::openAir), 0}, 0, {}};
  // The part named last, which a following `layer` or `flag` applies to.
  TilePart* current = nullptr;
  bool seenTerrain = false;
  bool seenLayer = false;
  bool seenFlag = false;
  while (!words.Done()) {
    const Token& word = words.Take();
    if (word.text == "terrain" || word.text == "object") {
      const bool isTerrain = word.text == "terrain";
      // The flag set to 1 below also marks the object as seen, so it needs no variable of its own.
      if (isTerrain ? seenTerrain : cell.HasObject()) {
        return Fail(word.column, "`" + word.text + "` is given twice");
      }
      current = isTerrain ? &cell.terrain : &cell.object;
      if (isTerrain) seenTerrain = true;
      if (!isTerrain) cell.objectFlag = 1;
      // Each part may name its own layer. `seenFlag` is not reset, because there is one object at
      // most.
      seenLayer = false;
      if (auto error = Tile(words, word.text + " tile", current->tile)) return error;
    } else if (word.text == "layer") {
      if (!current) return Fail(word.column, "`layer` comes after the part it applies to");
      if (seenLayer) return Fail(word.column, "`layer` is given twice for this part");
      seenLayer = true;
      long long layer = 0;
      // Any 32-bit number is taken, negative ones included; it is not compared with the declared
      // layers here.
      if (auto error = Number(words, "layer index", INT32_MIN, INT32_MAX, layer)) return error;
      current->layer = static_cast<std::int32_t>(layer);
    } else if (word.text == "flag") {
      // This also refuses a `flag` before any part, when `current` is still null.
      if (current != &cell.object) return Fail(word.column, "`flag` comes after the `object` part");
      if (seenFlag) return Fail(word.column, "`flag` is given twice");
      seenFlag = true;
      long long flag = 0;
      // Zero is excluded because a flag of 0 is how a cell says it has no object.
      if (auto error = Number(words, "object flag", 1, 255, flag)) return error;
      cell.objectFlag = static_cast<std::uint8_t>(flag);
    } else {
      return Fail(word.column, "unknown word '" + ShownText(word.text) +
                                   "'; expected `terrain`, `object`, `layer` or `flag`");
    }
  }
  return std::nullopt;
}

std::optional<Diagnostic> TextParser::ParseMapRow(const Line& line, std::string_view written) {
  // Empty means no characters at all; a line of blanks goes on to the cell check and fails there.
  if (line.empty()) {
    if (document_.rows.empty()) {
      document_.blanksBeforeRows.emplace_back(written);
      return std::nullopt;
    }
    // The first blank line is remembered, so an error names where the gap starts. Blank lines that
    // end the text are kept without complaint.
    if (blankLineInMap_ == 0) blankLineInMap_ = lineNumber_;
    document_.blanksAfterRows.emplace_back(written);
    return std::nullopt;
  }
  if (blankLineInMap_ != 0) {
    Diagnostic error = Fail(1, "blank line inside the map; the map runs to the end of the file");
    // Fail uses the current row's line, but the mistake is at the blank line further up.
    error.place.line = blankLineInMap_;
    return error;
  }
  // Characters are checked before the width, so a bad character is reported even in a row of the
  // wrong length. A '#' here is looked up as a cell and starts no comment.
  for (std::size_t x = 0; x < line.size(); ++x) {
    const char32_t c = line[x];
    const int column = static_cast<int>(x) + 1;
    if (IsBlank(c)) {
      return Fail(column,
                  Quoted(c) + " inside a map row; every cell needs a character ('.' is empty)");
    }
    if (!legend_.contains(c)) {
      if (IsValidKey(c)) {
        // The example shows the missing entry itself: for `q` it begins `  q = terrain`.
        // Characters that cannot be keys keep the general map example.
        example_ = "  " + EncodeUtf8(c) + " = terrain " + WordOfTile(Tiles::dirt) +
                   "   (a line of the legend)";
      }
      return Fail(column, Quoted(c) + " is not in the legend");
    }
  }
  // The first row sets the width for the rest.
  const std::size_t width =
      document_.rows.empty() ? line.size() : document_.rows.front().cells.size();
  if (line.size() != width) {
    // Points at the first missing or surplus cell: against a first row of 8, a row of 5 fails at
    // column 6 and a row of 10 at column 9.
    return Fail(static_cast<int>(std::min(line.size(), width)) + 1,
                "this row is " + std::to_string(line.size()) + " cells wide, the first row " +
                    std::to_string(width));
  }
  document_.rows.push_back(MapRow{line, std::string(written)});
  return std::nullopt;
}

std::optional<Diagnostic> TextParser::Number(Words& words, const std::string& what,
                                             long long lowest, long long highest,
                                             long long& value) {
  // With no word to point at, the error goes just past the end of the line.
  if (words.Done()) return Fail(lineEnd_, "expected the " + what);
  const Token& token = words.Take();
  auto number = ParseInteger(token.text);
  if (!number) {
    return Fail(token.column, "expected the " + what + ", found '" + ShownText(token.text) + "'");
  }
  if (*number < lowest || *number > highest) {
    return Fail(token.column, "the " + what + " must lie in " + std::to_string(lowest) + ".." +
                                  std::to_string(highest) + ", found " + ShownText(token.text));
  }
  // Set on success alone, so a failed read leaves the caller's value as it was.
  value = *number;
  return std::nullopt;
}

// A tile by its word, or by its number as older level text has it.
std::optional<Diagnostic> TextParser::Tile(Words& words, const std::string& what,
                                           std::uint8_t& tile) {
  if (words.Done()) return Fail(lineEnd_, "expected the " + what + ": a tile's word or number");
  // The word is looked at without being taken, because Number below has to take it itself.
  const Token& token = words.Peek();
  if (auto named = TileByWord(token.text)) {
    words.Take();
    tile = static_cast<std::uint8_t>(*named);
    return std::nullopt;
  }
  // Sorts out misspelled names first, so they get advice about tile words. A number such as 300
  // passes here and fails the range check in Number.
  if (!ParseInteger(token.text)) {
    return Fail(token.column, "'" + ShownText(token.text) + "' is no tile's name; give the " +
                                  what + " as a word (`dirt`, `spike-floor`, `gate-red`...: " +
                                  "assets/levels/README.md lists them) or a number 0..255");
  }
  long long value = 0;
  if (auto error = Number(words, what + " number", 0, 255, value)) return error;
  tile = static_cast<std::uint8_t>(value);
  return std::nullopt;
}

}  // namespace

std::variant<LevelDocument, Diagnostic> ReadLevelText(std::string_view text,
                                                      const std::string& name) {
  // A new parser for each call, so no legend, count or section carries over between texts.
  return TextParser(name).Parse(text);
}

}  // namespace scamper::levels
