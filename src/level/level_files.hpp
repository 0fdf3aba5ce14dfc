#pragma once
// Level files as the tools meet them: text (*.txt and anything else) or binary (*.dat),
// read into a level with every problem already worded as file:place: message.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "level/level_checks.hpp"
#include "level/level_document.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

// A level read from a file.
struct LoadedLevel {
  Level level;
  std::string path;
  std::optional<LevelDocument> document;  // for level text: the text as read
};

bool IsBinaryLevelPath(const std::filesystem::path& path);

// Reads and parses a level file; the error is one line ready for stderr.
std::variant<LoadedLevel, std::string> LoadLevelFile(const std::string& path);

// "level.txt:12:5: error: MESSAGE" at the cell's character in the text (the `map` line
// for the level as a whole); "level.dat: cell [4, 2]: warning: MESSAGE" (or
// "level.dat: ...") for a map file, which has no lines.
std::string FormatFinding(const LoadedLevel& loaded, const Finding& finding);

}  // namespace scamper::levels
