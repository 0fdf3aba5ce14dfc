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

// A level read from a file, and how to say where one of its cells is written.
struct LoadedLevel {
  Level level;
  std::string path;
  std::optional<LevelDocument> document;  // for level text: the text as read

  // "level.txt:12:5" for text, "level.dat: cell [4, 2]" for binary, "level.txt:9:1" or
  // "level.dat" for findings about the whole level.
  std::string Where(const std::optional<CellPosition>& cell) const;
};

bool IsBinaryLevelPath(const std::filesystem::path& path);

// Reads and parses a level file; the error is one line ready for stderr.
std::variant<LoadedLevel, std::string> LoadLevelFile(const std::string& path);

// "WHERE: error: MESSAGE" / "WHERE: warning: MESSAGE".
std::string FormatFinding(const LoadedLevel& loaded, const Finding& finding);

}  // namespace scamper::levels
