/*
 * Turns the text of a sheet source into palette entries and pictures, one line at a time. The
 * parser is either between statements or inside an open picture block, and that state decides
 * whether a line is read as a statement or as pixels; while a block is open, its picture is the
 * last one in the sheet. A problem is recorded with its place and parsing goes on, so one run can
 * report several. Bad statements add nothing to the sheet, while faulty pixel rows are kept.
 */
#include "sheet_source.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "world/utf8.hpp"

namespace gfxc {
namespace {

// The text is a view into the parsed line, so a token must not outlive the source text; columns
// count from 1.
struct Token {
  std::string_view text;
  int column = 0;
};

// Drops the '\r' of Windows line endings as well, which would otherwise count as a pixel at the
// end of a row.
std::string_view TrimRight(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return TrimRight(text);
}

std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    tokens.push_back({line.substr(start, at - start), static_cast<int>(start) + 1});
  }
  return tokens;
}

// '#' may also be a palette character, so only a lone '#' or one followed by a blank starts a
// comment line; "#..##..#" is a pixel row.
bool IsComment(std::string_view line) {
  return line.starts_with('#') && (line.size() == 1 || line[1] == ' ' || line[1] == '\t');
}

bool IsKeyword(std::string_view word) {
  return word == "colour" || word == "frame" || word == "cell";
}

std::string FirstWord(std::string_view line) {
  const std::size_t end = line.find_first_of(" \t");
  return std::string(line.substr(0, end));
}

// Source text in a message: quoted, with bytes that do not print escaped.
std::string Quoted(std::string_view text) { return "'" + scamper::ShownText(text) + "'"; }
std::string Quoted(char c) { return Quoted(std::string_view(&c, 1)); }

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Accepts a whole non-negative decimal number and nothing else. from_chars would stop quietly at
// the 'a' in 12a, hence the test of ptr, and would read -0 as 0, hence the test for a minus sign.
// A number too large for int is refused through the error code.
std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || text.empty() || text.front() == '-') {
    return std::nullopt;
  }
  return value;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#rrggbb" (opaque) or "#rrggbbaa".
std::optional<Rgba> ParseColour(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const std::optional<int> high = HexDigit(text[i]);
    const std::optional<int> low = HexDigit(text[i + 1]);
    if (!high || !low) return std::nullopt;
    // With i at 1, 3, 5 and perhaps 7, the index is 0 to 3: #1c1626 gives 28, 22, 38 and keeps the
    // alpha of 255.
    channels[(i - 1) / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

// Holds references to the file name, sheet and problem list, so it must not outlive them. One
// parser reads one file; the palette carries over to the next through the shared sheet, an open
// block does not.
class SourceParser {
 public:
  SourceParser(const std::string& fileName, SheetSource& sheet, Diagnostics& problems)
      : fileName_(fileName), sheet_(sheet), problems_(problems) {}

  void Parse(std::string_view text) {
    // Some editors start UTF-8 files with a byte-order mark; it is not part of the text.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ParseLine(TrimRight(line), ++lineNumber);
    }
    if (open_) StopShortBlock(lineNumber + 1);
  }

 private:
  TextPlace Place(int line, int column) const { return {fileName_, line, column}; }

  void Report(int line, int column, std::string message) {
    problems_.push_back({Place(line, column), std::move(message)});
  }

  void ParseLine(std::string_view line, int lineNumber) {
    if (open_) {
      if (IsComment(line)) {
        Report(lineNumber, 1,
               "a comment cannot stand among the pixel rows of " + Name(sheet_.pictures.back().id));
        return;
      }
      // A complete row cannot be taken for a statement: it holds no blanks, as a palette character
      // cannot be one, and is 8 or 16 characters long, while the keywords have 4 to 6.
      if (!line.empty() && !IsKeyword(FirstWord(line))) {
        ParseRow(line, lineNumber);
        return;
      }
      // Control goes on past this call, so a statement that cut the block short is still read.
      StopShortBlock(lineNumber);
    }
    if (line.empty() || IsComment(line)) return;
    const std::vector<Token> tokens = Tokenize(line);
    const std::string_view keyword = tokens.front().text;
    if (keyword == "colour") {
      ParseColourLine(line, tokens, lineNumber);
    } else if (keyword == "frame") {
      ParseHeader(PictureKind::kFrame, line, tokens, lineNumber);
    } else if (keyword == "cell") {
      ParseHeader(PictureKind::kCell, line, tokens, lineNumber);
    } else if (lastWasPicture_) {
      Report(lineNumber, tokens.front().column,
             "pixel row outside any picture: " + lastPictureName_ + " already has all its rows");
    } else {
      Report(lineNumber, tokens.front().column,
             "expected 'colour', 'frame' or 'cell', found " + Quoted(keyword));
    }
  }

  // The rest of a statement after its fixed words: nothing, or a "# comment".
  std::optional<std::string> Comment(std::string_view line, const std::vector<Token>& tokens,
                                     std::size_t first, int lineNumber) {
    // An empty string means no comment was written, which a colour accepts and a picture does not;
    // std::nullopt means a problem was already reported.
    if (first >= tokens.size()) return std::string();
    if (!tokens[first].text.starts_with('#')) {
      Report(lineNumber, tokens[first].column,
             "unexpected " + Quoted(tokens[first].text) + " (a comment starts with '#')");
      return std::nullopt;
    }
    // The column counts from 1, so as an index from 0 it points just past the '#'.
    return std::string(Trim(line.substr(tokens[first].column)));  // after the '#'
  }

  void ParseColourLine(std::string_view line, const std::vector<Token>& tokens, int lineNumber) {
    lastWasPicture_ = false;
    if (tokens.size() < 3) {
      Report(lineNumber, static_cast<int>(line.size()) + 1,
             "a colour needs a character and a value, e.g. 'colour k #1c1626'");
      return;
    }
    const Token& name = tokens[1];
    // The size is in bytes, so a character outside ASCII, which takes several in UTF-8, is refused
    // here.
    if (name.text.size() != 1) {
      Report(lineNumber, name.column,
             "a palette character is one character, not " + Quoted(name.text));
      return;
    }
    const char c = name.text.front();
    if (c == kTransparent) {
      Report(lineNumber, name.column, "'.' is always transparent and cannot be redefined");
      return;
    }
    // The first definition stands, also when an earlier file made it.
    if (auto known = sheet_.palette.find(c); known != sheet_.palette.end()) {
      Report(lineNumber, name.column,
             "colour " + Quoted(c) + " is already defined at " +
                 scamper::FileAndLine(known->second.place));
      return;
    }
    const std::optional<Rgba> colour = ParseColour(tokens[2].text);
    if (!colour) {
      Report(lineNumber, tokens[2].column,
             "bad colour " + Quoted(tokens[2].text) + ": expected #rrggbb or #rrggbbaa");
      return;
    }
    // Checked before the entry is stored, so a line with stray text after the value defines
    // nothing.
    if (!Comment(line, tokens, 3, lineNumber)) return;
    sheet_.palette[c] = {*colour, Place(lineNumber, name.column)};
  }

  std::optional<int> PictureNumber(PictureKind kind, const Token& token, int lineNumber) {
    const std::optional<int> number = ParseNumber(token.text);
    const int count = PictureCount(kind);
    const std::string kindName(KindName(kind));
    if (!number) {
      Report(lineNumber, token.column,
             "expected a " + kindName + " number, found " + Quoted(token.text));
      return std::nullopt;
    }
    // Only the upper bound needs a test, since ParseNumber refuses negative numbers.
    if (*number >= count) {
      const std::string range = "0.." + std::to_string(count - 1);
      Report(lineNumber, token.column,
             kindName + " " + std::to_string(*number) + " lies outside the sheet (" + kindName +
                 "s are " + range + ")");
      return std::nullopt;
    }
    return number;
  }

  void ParseHeader(PictureKind kind, std::string_view line, const std::vector<Token>& tokens,
                   int lineNumber) {
    // Cleared even if the header turns out bad, so that the rows below it are not reported as
    // surplus rows of the picture before.
    lastWasPicture_ = false;
    if (tokens.size() < 2) {
      Report(lineNumber, static_cast<int>(line.size()) + 1,
             "expected a " + std::string(KindName(kind)) + " number");
      return;
    }
    const std::optional<int> number = PictureNumber(kind, tokens[1], lineNumber);
    if (!number) return;
    Picture picture;
    picture.id = {kind, *number};
    picture.place = Place(lineNumber, 1);
    std::size_t next = 2;
    if (next < tokens.size() && tokens[next].text == "like") {
      if (next + 1 >= tokens.size()) {
        Report(lineNumber, static_cast<int>(line.size()) + 1,
               "'like' needs the number of the " + std::string(KindName(kind)) + " to copy");
        return;
      }
      const std::optional<int> from = PictureNumber(kind, tokens[next + 1], lineNumber);
      if (!from) return;
      PictureCopy copy;
      copy.from = {kind, *from};
      copy.place = Place(lineNumber, tokens[next + 1].column);
      // Leaves next at the first word that is not a turn, where the comment has to begin.
      for (next += 2; next < tokens.size(); ++next) {
        if (tokens[next].text == "mirrored") {
          copy.turns.push_back(Turn::kMirror);
        } else if (tokens[next].text == "flipped") {
          copy.turns.push_back(Turn::kFlip);
        } else if (tokens[next].text == "turned") {
          copy.turns.push_back(Turn::kQuarterTurn);
        } else {
          break;
        }
      }
      picture.copy = copy;
    }
    const std::optional<std::string> role = Comment(line, tokens, next, lineNumber);
    if (!role) return;
    if (role->empty()) {
      Report(lineNumber, static_cast<int>(line.size()) + 1,
             Name(picture.id) + " needs a comment naming its role, e.g. '# coin, spin 1 of 4'");
      return;
    }
    picture.role = *role;
    sheet_.pictures.push_back(std::move(picture));
    // A copy takes no rows, so the next line is read as a statement.
    open_ = !sheet_.pictures.back().copy;
  }

  void ParseRow(std::string_view row, int lineNumber) {
    Picture& picture = sheet_.pictures.back();
    const int size = PictureSize(picture.id.kind);
    const int width = static_cast<int>(row.size());
    for (int column = 0; column < width && column < size; ++column) {
      const char c = row[column];
      if (c != kTransparent && !sheet_.palette.contains(c)) {
        Report(lineNumber, column + 1, "unknown palette character " + Quoted(c));
        break;
      }
    }
    if (width != size) {
      // Points at the first missing or first surplus pixel: in a frame, column 7 for a row of 6
      // and column 9 for a row of 10.
      Report(lineNumber, std::min(width, size) + 1,
             "row is " + std::to_string(width) + " pixels wide; " +
                 std::string(KindName(picture.id.kind)) + " rows are " + std::to_string(size));
    }
    // Added even when faulty, so that one bad row does not also make the picture come up short.
    picture.rows.emplace_back(row);
    if (static_cast<int>(picture.rows.size()) == size) {
      open_ = false;
      lastWasPicture_ = true;
      lastPictureName_ = Name(picture.id);
    }
  }

  // A picture whose rows end early keeps what it has, padded with transparent rows, so
  // the problems after it are still found; the source is rejected anyway.
  void StopShortBlock(int lineNumber) {
    Picture& picture = sheet_.pictures.back();
    const int size = PictureSize(picture.id.kind);
    // Composed before the resize below, which changes the row count the message gives.
    Report(lineNumber, 1,
           Name(picture.id) + " stops after " + std::to_string(picture.rows.size()) + " of its " +
               std::to_string(size) + " rows");
    picture.rows.resize(size, std::string(size, kTransparent));
    open_ = false;
  }

  const std::string& fileName_;
  SheetSource& sheet_;
  Diagnostics& problems_;
  bool open_ = false;            // the last picture still expects pixel rows
  bool lastWasPicture_ = false;  // the previous statement was a drawn picture, now whole
  std::string lastPictureName_;
};

}  // namespace

void ParseSheetText(const std::string& fileName, std::string_view text, SheetSource& sheet,
                    Diagnostics& problems) {
  SourceParser(fileName, sheet, problems).Parse(text);
}

}  // namespace gfxc
