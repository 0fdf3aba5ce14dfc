#pragma once
// Reads level text (format in assets/levels/README.md) into a level. Only the text
// itself is judged here; whether the level is playable is the checks' business.

#include <string>
#include <string_view>
#include <variant>

#include "world/level_file.hpp"

namespace scamper::levels {

// A mistake in level text at a 1-based line and column (columns count characters).
struct TextError {
  int line = 0;
  int column = 0;
  std::string message;
};

struct ParsedLevel {
  Level level;
  int mapLine = 0;       // the line of the `map` keyword
  int firstRowLine = 0;  // the line of map row 0; row y is on line firstRowLine + y
};

std::variant<ParsedLevel, TextError> ParseLevelText(std::string_view text);

}  // namespace scamper::levels
