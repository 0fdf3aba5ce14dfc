/*
 * Parses level text line by line into a level, stopping at the first error with its line, column
 * and an example of the expected form. Each line is decoded from UTF-8 and handed to the parser of
 * the current section: header, optional legend, then map. Header and legend lines are split into
 * words, while map rows are checked against the legend and kept as characters. Cells are built
 * only after the last line, when the legend is final and the rows are known to be equally wide.
 */
#include "level_text_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "legend.hpp"
#include "utf8.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

using Line = std::vector<char32_t>;

// Columns count code points, not bytes, so a two-byte character moves the following words by one
// column; a tab counts as one as well.
struct Token {
  std::string text;
  int column = 0;  // 1-based
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// The range is half open: the character at `to` is left out.
std::string Utf8Of(const Line& line, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += EncodeUtf8(line[i]);
  return out;
}

// A character as a message shows it: control characters and other invisible ones
// escaped (\r, \x00, \u{feff}), so that a message never carries them to the terminal.
std::string Shown(char32_t c) {
  switch (c) {
    case U'\r':
      return "\\r";
    case U'\t':
      return "\\t";
    case U'\n':
      return "\\n";
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
    constexpr char kHex[] = "0123456789abcdef";
    // Both ranges handled here fit in two hex digits, so 0x1B is shown as \x1b.
    return std::string("\\x") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF];
  }
  if (c == 0xA0 || c == 0xFEFF) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (int shift = 12; shift >= 0; shift -= 4) hex += kHex[(c >> shift) & 0xF];
    return "\\u{" + hex + "}";
  }
  return EncodeUtf8(c);
}

std::string Shown(const std::string& utf8) {
  // Decoding first lets the escapes work on whole characters; escaping byte by byte would break up
  // multi-byte ones.
  const DecodedText decoded = DecodeUtf8(utf8);
  std::string out;
  for (char32_t c : decoded.codePoints) out += Shown(c);
  return out;
}

std::string Quoted(char32_t c) {
  if (c == U' ') return "' ' (a blank)";
  if (c == U'\t') return "a tab";
  // The key rule doubles as the test for visibility. Blank and tab are also invalid keys, so they
  // must be handled before it to get their own wording.
  if (!IsValidKey(c)) {
    return std::string("'").append(Shown(c)).append("' (an invisible or control character)");
  }
  return std::string("'").append(EncodeUtf8(c)).append("'");
}

// What each part of level text looks like, shown with every error in that part.
constexpr const char* kHeaderExample = "layer 0 ground 0 autoon 0";
constexpr const char* kTrailingExample = "trailing 00 ff";
constexpr const char* kLegendExample = "  b = terrain 34 layer 1 object 29 layer 1";
constexpr const char* kMapExample = "#S....E#   (one character per cell, rows equally wide)";

// The byte that starts the first invalid UTF-8 sequence of a line, shown as \xNN.
std::string BadByte(std::string_view raw, const DecodedText& decoded) {
  std::size_t offset = 0;
  // Re-encoding the characters before the bad sequence turns a character count into a byte offset:
  // after one two-byte character, the bad byte is at offset 2 although its column is 2. Call this
  // only when decoding failed, otherwise the offset may lie past the end of the line.
  for (char32_t c : decoded.codePoints) offset += EncodeUtf8(c).size();
  constexpr char kHex[] = "0123456789abcdef";
  // Plain char may be signed; without the cast, a byte of 0x80 or more could give a negative index
  // into the digits.
  const auto byte = static_cast<unsigned char>(raw[offset]);
  return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// Words of `line` from index `from`, up to a '#' that starts a comment.
std::vector<Token> Tokenize(const Line& line, std::size_t from) {
  std::vector<Token> tokens;
  std::size_t i = from;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // A '#' also ends a word it touches, so `ground 0#note` yields the words `ground` and `0`.
    if (line[i] == U'#') break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != U'#') ++i;
    tokens.push_back({Utf8Of(line, start, i), static_cast<int>(start) + 1});
  }
  return tokens;
}

std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring the whole word to be consumed rejects `12x`. An empty word, a leading '+' and a
  // value too large for long long are rejected as well.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> ParseHexByte(const std::string& text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
  // The length check refuses `f` and `0ff`, which would otherwise parse as numbers.
  if (text.size() != 2 || ec != std::errc() || ptr != end) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Holds the state of one text. Use a fresh object for each text, because the section, line count,
// rows and legend carry on from line to line and the result is moved out at the end.
class TextParser {
 public:
  TextParser() {
    for (const LegendEntry& entry : DefaultLegend()) legend_[entry.key] = Defined{entry.cell, 0};
  }
  std::variant<ParsedLevel, TextError> Parse(std::string_view text);

 private:
  // Sections only move forward, and the legend may be skipped by going straight from header to
  // map.
  enum class Section { header, legend, map };
  struct Defined {
    Cell cell;
    int line;  // 0 for the default legend, which a level may override once
  };
  // Walks the words of one line, failing at the column of the word that is wrong.
  struct Words {
    // Refers to the caller's tokens, which must outlive this object. Peek and Take do no bounds
    // check, so ask Done first.
    const std::vector<Token>& tokens;
    std::size_t next = 0;
    bool Done() const { return next >= tokens.size(); }
    const Token& Peek() const { return tokens[next]; }
    const Token& Take() { return tokens[next++]; }
  };

  std::optional<TextError> ParseLine(const Line& line);
  std::optional<TextError> ParseHeaderLine(const Line& line);
  std::optional<TextError> ParseLayer(Words& words);
  std::optional<TextError> ParseTrailing(Words& words);
  std::optional<TextError> ParseLegendLine(const Line& line);
  std::optional<TextError> ParseLegendLineWithoutEquals(const Line& line, std::size_t keyAt,
                                                        std::size_t nextAt);
  std::optional<TextError> ParseCellParts(Words& words, Cell& cell);
  std::optional<TextError> ParseMapRow(const Line& line);
  void BuildCells();

  std::optional<TextError> Number(Words& words, const std::string& what, long long lowest,
                                  long long highest, long long& value);
  std::optional<TextError> TileNumber(Words& words, const std::string& what, std::uint8_t& tile);
  // An error at `column` of the current line, with an example of what the part of the
  // text being read looks like.
  TextError Fail(int column, std::string message) const {
    return TextError{lineNumber_, column, std::move(message) + "; for example `" + example_ + "`"};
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

  Section section_ = Section::header;
  int lineNumber_ = 0;
  ParsedLevel parsed_;
  // Starts with the default entries; a level's own definition replaces the entry and records its
  // line, which is how a second definition is noticed.
  std::map<char32_t, Defined> legend_;
  // Rows stay as characters until the text ends, then BuildCells looks them up.
  std::vector<Line> rows_;
  int blankLineInMap_ = 0;  // a blank line after some rows; rows after it are an error
  int lineEnd_ = 1;         // the column just past the current line's last character
  // Parse resets this for each line; a parser may set a more fitting example before it fails.
  std::string example_ = kHeaderExample;
};

std::variant<ParsedLevel, TextError> TextParser::Parse(std::string_view text) {
  // Editors on some systems start UTF-8 text with a byte-order mark; it is no cell.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a newline. When the text does end with one, the loop stops there and
    // no extra empty line is parsed.
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Accepts Windows line ends. Only one '\r' is dropped; a further one remains a character of
    // the line and is treated like any other.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++lineNumber_;
    DecodedText decoded = DecodeUtf8(raw);
    // Chosen before the line is parsed, so a line that switches sections still shows the example
    // of the section it was written in.
    example_ = ExampleOf(section_);
    if (decoded.badIndex) {
      return Fail(static_cast<int>(*decoded.badIndex) + 1,
                  "byte " + BadByte(raw, decoded) +
                      " is not valid UTF-8: level text is UTF-8 (or plain ASCII)");
    }
    // Must be set before parsing, since errors about a missing word point at this column.
    lineEnd_ = static_cast<int>(decoded.codePoints.size()) + 1;
    if (auto error = ParseLine(decoded.codePoints)) return *error;
    start = end + 1;
  }
  ++lineNumber_;  // errors about a missing part point just past the last line
  if (section_ != Section::map) {
    example_ = "map";
    return Fail(1, "the level has no `map` section: a line `map`, then the rows of cells");
  }
  if (rows_.empty()) {
    example_ = kMapExample;
    return Fail(1, "the `map` section has no rows");
  }
  // Needs at least one row, which the check above ensures, because the width is taken from the
  // first.
  BuildCells();
  return std::move(parsed_);
}

std::optional<TextError> TextParser::ParseLine(const Line& line) {
  switch (section_) {
    case Section::header:
      return ParseHeaderLine(line);
    case Section::legend:
      return ParseLegendLine(line);
    case Section::map:
      return ParseMapRow(line);
  }
  return std::nullopt;
}

std::optional<TextError> TextParser::ParseHeaderLine(const Line& line) {
  const std::vector<Token> tokens = Tokenize(line, 0);
  Words words{tokens};
  // Lines that are blank or hold just a comment have no words and are skipped.
  if (words.Done()) return std::nullopt;
  const Token& keyword = words.Take();
  if (keyword.text == "layer") return ParseLayer(words);
  if (keyword.text == "trailing") return ParseTrailing(words);
  if (keyword.text == "legend" || keyword.text == "map") {
    // A comment after the keyword is fine, since Tokenize has already dropped it: `map # rows` is
    // accepted.
    if (!words.Done())
      return Fail(words.Peek().column, "nothing may follow `" + keyword.text + "`");
    // Takes effect with the next line, because Parse picks the line parser anew each time.
    section_ = keyword.text == "legend" ? Section::legend : Section::map;
    if (section_ == Section::map) parsed_.mapLine = lineNumber_;
    return std::nullopt;
  }
  return Fail(keyword.column, "unknown word '" + Shown(keyword.text) +
                                  "'; expected `layer`, `trailing`, `legend` or `map`");
}

std::optional<TextError> TextParser::ParseLayer(Words& words) {
  // Requiring the index to equal the number of layers read so far keeps each record's position in
  // the list equal to its layer index.
  const long long expected = static_cast<long long>(parsed_.level.layers.size());
  // Remembered now because Number consumes the word, and an index out of order is noticed only
  // afterwards.
  const int indexColumn = words.Done() ? lineEnd_ : words.Peek().column;
  long long index = 0;
  if (auto error = Number(words, "layer index", 0, INT32_MAX, index)) return error;
  if (index != expected) {
    return Fail(indexColumn, "layers are declared in order: expected `layer " +
                                 std::to_string(expected) + "`, found layer " +
                                 std::to_string(index));
  }
  LayerRecord record;
  bool seenGround = false;
  bool seenAutoon = false;
  while (!words.Done()) {
    const Token& field = words.Take();
    // Points at the flag for the field just read, so one check serves both fields; null means the
    // word is no layer field. The fields may come in either order, and one left out keeps its
    // default from LayerRecord.
    bool* seen = field.text == "ground"   ? &seenGround
                 : field.text == "autoon" ? &seenAutoon
                                          : nullptr;
    if (!seen)
      return Fail(field.column,
                  "unknown layer field '" + Shown(field.text) + "'; expected `ground` or `autoon`");
    if (*seen) return Fail(field.column, "`" + field.text + "` is given twice");
    *seen = true;
    long long value = 0;
    // The limits 0..255 make the narrowing to a byte below lossless.
    if (auto error = Number(words, field.text, 0, 255, value)) return error;
    (field.text == "ground" ? record.ground : record.autoon) = static_cast<std::uint8_t>(value);
  }
  parsed_.level.layers.push_back(record);
  return std::nullopt;
}

std::optional<TextError> TextParser::ParseTrailing(Words& words) {
  example_ = kTrailingExample;
  // Bytes are appended, so several `trailing` lines add up: `trailing 00 ff` followed by `trailing
  // 01` gives 00 ff 01.
  while (!words.Done()) {
    const Token& token = words.Take();
    auto byte = ParseHexByte(token.text);
    if (!byte) {
      return Fail(token.column, "'" + Shown(token.text) + "' is not a byte in two hex digits");
    }
    parsed_.level.trailing.push_back(*byte);
  }
  return std::nullopt;
}

std::optional<TextError> TextParser::ParseLegendLine(const Line& line) {
  // The key is picked from the raw characters rather than from words, because Tokenize would take
  // '#' as a comment and '#' is a usable key.
  std::size_t keyAt = 0;
  while (keyAt < line.size() && IsBlank(line[keyAt])) ++keyAt;
  if (keyAt == line.size()) return std::nullopt;

  // The search starts after the key, so '=' can itself be a key, as in `= = terrain 40`.
  std::size_t equalsAt = keyAt + 1;
  while (equalsAt < line.size() && IsBlank(line[equalsAt])) ++equalsAt;
  const bool hasEquals = equalsAt < line.size() && line[equalsAt] == U'=';
  const char32_t key = line[keyAt];
  const int keyColumn = static_cast<int>(keyAt) + 1;

  // Comes before the key check, so that comments and the `map` line are not judged as definitions.
  if (!hasEquals) return ParseLegendLineWithoutEquals(line, keyAt, equalsAt);
  if (!IsValidKey(key)) return Fail(keyColumn, Quoted(key) + " cannot be a legend key");
  if (auto earlier = legend_.find(key); earlier != legend_.end() && earlier->second.line != 0) {
    return Fail(keyColumn, "legend key " + Quoted(key) + " is already defined on line " +
                               std::to_string(earlier->second.line));
  }

  // Passing the whole line with a start index, instead of a cut-off piece, keeps the word columns
  // correct for errors.
  const std::vector<Token> tokens = Tokenize(line, equalsAt + 1);
  Words words{tokens};
  Cell cell;
  if (auto error = ParseCellParts(words, cell)) return error;
  // Stored only after its parts have parsed, with the current line number for a later duplicate to
  // cite.
  legend_[key] = Defined{cell, lineNumber_};
  return std::nullopt;
}

// A legend line with no '=' after its first character: a comment, the `map` keyword,
// or a mistake to explain.
std::optional<TextError> TextParser::ParseLegendLineWithoutEquals(const Line& line,
                                                                  std::size_t keyAt,
                                                                  std::size_t nextAt) {
  const char32_t key = line[keyAt];
  const int keyColumn = static_cast<int>(keyAt) + 1;
  // A '#' is a comment only when no '=' follows it: `# note` is skipped, but `# = terrain 40`
  // defines the key '#'.
  if (key == U'#') return std::nullopt;
  // At least one word is certain here, as the first character is neither a blank nor '#'; the uses
  // of tokens[0] below depend on that.
  const std::vector<Token> tokens = Tokenize(line, keyAt);
  if (tokens.size() == 1 && tokens[0].text == "map") {
    section_ = Section::map;
    parsed_.mapLine = lineNumber_;
    return std::nullopt;
  }
  if (tokens[0].text == "layer" || tokens[0].text == "trailing" || tokens[0].text == "legend") {
    return Fail(keyColumn, "`" + tokens[0].text + "` belongs before `legend`");
  }
  // No blank after the first character means the word is longer than one character, as in `ab =
  // terrain 40`. In `b terrain 40` the key is fine and the error points at column 3, where '=' was
  // expected.
  if (nextAt < line.size() && nextAt == keyAt + 1) {
    return Fail(keyColumn, "a legend key is one character, followed by '='");
  }
  return Fail(static_cast<int>(nextAt) + 1, "expected '=' after the legend key " + Quoted(key));
}

// terrain TILE [layer N] and/or object TILE [layer N] [flag F], in either order.
std::optional<TextError> TextParser::ParseCellParts(Words& words, Cell& cell) {
  if (words.Done()) return Fail(lineEnd_, "expected `terrain` or `object` after '='");
  // Parts that are not mentioned keep these values, so `object coin` alone puts a coin over open
  // air on layer 0.
  cell = Cell{{static_cast<std::uint8_t>(Tiles::openAir), 0}, 0, {}};
  // The part that a following `layer` or `flag` applies to; null until the first part is named. In
  // `terrain 34 layer 1 object 29 layer 1` it moves from terrain to object, so each part gets its
  // own layer.
  TilePart* current = nullptr;
  bool seenTerrain = false;
  bool seenLayer = false;
  bool seenFlag = false;
  while (!words.Done()) {
    const Token& word = words.Take();
    if (word.text == "terrain" || word.text == "object") {
      const bool isTerrain = word.text == "terrain";
      // The object needs no seen flag of its own: naming it sets objectFlag to 1 and `flag` cannot
      // bring it back to 0, so HasObject tells whether it was given.
      if (isTerrain ? seenTerrain : cell.HasObject()) {
        return Fail(word.column, "`" + word.text + "` is given twice");
      }
      current = isTerrain ? &cell.terrain : &cell.object;
      if (isTerrain) seenTerrain = true;
      if (!isTerrain) cell.objectFlag = 1;
      // Each part may have its own `layer`. The seen mark for `flag` is not reset, since the
      // object can occur just once.
      seenLayer = false;
      if (auto error = TileNumber(words, word.text + " tile", current->tile)) return error;
    } else if (word.text == "layer") {
      if (!current) return Fail(word.column, "`layer` comes after the part it applies to");
      if (seenLayer) return Fail(word.column, "`layer` is given twice for this part");
      seenLayer = true;
      long long layer = 0;
      // Any 32-bit value is accepted, negative ones included; it is not compared with the declared
      // layers here.
      if (auto error = Number(words, "layer index", INT32_MIN, INT32_MAX, layer)) return error;
      current->layer = static_cast<std::int32_t>(layer);
    } else if (word.text == "flag") {
      // The object must be the latest part, so `object 29 terrain 40 flag 2` is refused, while
      // `layer` and `flag` may follow the object in either order.
      if (current != &cell.object) return Fail(word.column, "`flag` comes after the `object` part");
      if (seenFlag) return Fail(word.column, "`flag` is given twice");
      seenFlag = true;
      long long flag = 0;
      // The lowest value is 1 because 0 would mean that the cell has no object.
      if (auto error = Number(words, "object flag", 1, 255, flag)) return error;
      cell.objectFlag = static_cast<std::uint8_t>(flag);
    } else {
      return Fail(word.column, "unknown word '" + Shown(word.text) +
                                   "'; expected `terrain`, `object`, `layer` or `flag`");
    }
  }
  return std::nullopt;
}

std::optional<TextError> TextParser::ParseMapRow(const Line& line) {
  if (line.empty()) {
    // Only noted for now: blank lines are allowed before the first row and after the last, and
    // only a later line with content makes this one an error. A line of spaces is not empty and
    // does not count as blank here.
    if (!rows_.empty() && blankLineInMap_ == 0) blankLineInMap_ = lineNumber_;
    return std::nullopt;
  }
  if (blankLineInMap_ != 0) {
    TextError error = Fail(1, "blank line inside the map; the map runs to the end of the file");
    // Points the error at the first blank line instead of the row that exposed it.
    error.line = blankLineInMap_;
    return error;
  }
  if (rows_.empty()) parsed_.firstRowLine = lineNumber_;
  for (std::size_t x = 0; x < line.size(); ++x) {
    const char32_t c = line[x];
    const int column = static_cast<int>(x) + 1;
    // Tested before the legend lookup to give a clearer message than an unknown character would.
    if (IsBlank(c)) {
      return Fail(column,
                  Quoted(c) + " inside a map row; every cell needs a character ('.' is empty)");
    }
    // BuildCells relies on this check: every character of a stored row has a legend entry.
    if (!legend_.contains(c)) {
      // Suggests a line defining the missing character, but only if it could be a key; otherwise
      // the map example stays.
      if (IsValidKey(c)) example_ = "  " + EncodeUtf8(c) + " = terrain 44   (a line of the legend)";
      return Fail(column, Quoted(c) + " is not in the legend");
    }
  }
  const std::size_t width = rows_.empty() ? line.size() : rows_.front().size();
  if (line.size() != width) {
    // Points at the first missing or surplus cell. If the first row has 8 cells, a row of 6 is
    // reported at column 7 and a row of 10 at column 9.
    return Fail(static_cast<int>(std::min(line.size(), width)) + 1,
                "this row is " + std::to_string(line.size()) + " cells wide, the first row " +
                    std::to_string(width));
  }
  rows_.push_back(line);
  return std::nullopt;
}

void TextParser::BuildCells() {
  Level& level = parsed_.level;
  level.width = static_cast<std::int32_t>(rows_.front().size());
  level.height = static_cast<std::int32_t>(rows_.size());
  level.cells.reserve(static_cast<std::size_t>(level.width) * level.height);
  // Appends row after row, the same cell order that the binary decoder produces. The lookup throws
  // for an unknown key, which ParseMapRow has ruled out.
  for (const Line& row : rows_)
    for (char32_t c : row) level.cells.push_back(legend_.at(c).cell);
}

// Takes one word and checks it against the inclusive limits, so `autoon 300` fails with limits
// 0..255. `value` is written only on success. A number too large even for long long is reported as
// not being a number rather than as out of range.
std::optional<TextError> TextParser::Number(Words& words, const std::string& what, long long lowest,
                                            long long highest, long long& value) {
  if (words.Done()) return Fail(lineEnd_, "expected the " + what);
  const Token& token = words.Take();
  auto number = ParseInteger(token.text);
  if (!number) {
    return Fail(token.column, "expected the " + what + ", found '" + Shown(token.text) + "'");
  }
  if (*number < lowest || *number > highest) {
    return Fail(token.column, "the " + what + " must lie in " + std::to_string(lowest) + ".." +
                                  std::to_string(highest) + ", found " + Shown(token.text));
  }
  value = *number;
  return std::nullopt;
}

std::optional<TextError> TextParser::TileNumber(Words& words, const std::string& what,
                                                std::uint8_t& tile) {
  if (!words.Done()) {
    // Looks at the word without taking it, so that a word that is no tile name is still there for
    // Number to parse or to quote in its error.
    if (auto named = TileByWord(words.Peek().text)) {
      words.Take();
      tile = static_cast<std::uint8_t>(*named);
      return std::nullopt;
    }
  }
  long long value = 0;
  if (auto error = Number(words, what + " number (0..255 or a tile name)", 0, 255, value))
    return error;
  tile = static_cast<std::uint8_t>(value);
  return std::nullopt;
}

}  // namespace

std::variant<ParsedLevel, TextError> ParseLevelText(std::string_view text) {
  return TextParser().Parse(text);
}

}  // namespace scamper::levels
