#pragma once
// Level files as mapc meets them: text (*.txt and anything else) or binary (*.dat),
// read into a level with every problem already worded as file:place: message.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "level_checks.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

// A level read from a file, and how to say where one of its cells is written.
struct LoadedLevel {
  Level level;
  std::string path;
  bool isText = false;
  int mapLine = 0;
  int firstRowLine = 0;

  // "level.txt:12:5" for text, "level.dat: cell [4, 2]" for binary, "level.txt:9:1" or
  // "level.dat" for findings about the whole level.
  std::string Where(const std::optional<CellPosition>& cell) const;
};

bool IsBinaryLevelPath(const std::filesystem::path& path);

// The whole file, or a message naming it and why it could not be read.
std::variant<std::vector<std::uint8_t>, std::string> ReadWholeFile(const std::string& path);

// Reads and parses a level file; the error is one line ready for stderr.
std::variant<LoadedLevel, std::string> LoadLevelFile(const std::string& path);

// "WHERE: error: MESSAGE" / "WHERE: warning: MESSAGE".
std::string FormatFinding(const LoadedLevel& loaded, const Finding& finding);

}  // namespace scamper::levels
