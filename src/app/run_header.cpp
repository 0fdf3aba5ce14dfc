/*
 * Writes and reads the '#' lines that head a recorded key script, and compares the levels they
 * record with those in a game folder. The script parser takes these lines for comments, so a file
 * with a header still replays as it is. StampLevels hashes the level files in play order, and
 * MismatchedLevel sets that list against the recorded one, position by position.
 */
#include "app/run_header.hpp"

#include <filesystem>

#include "app/content_hash.hpp"
#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/utf8.hpp"

namespace scamper {
namespace {

constexpr std::string_view kFirstLine = "# scamper run";

// A value with a line break would spill onto a line of its own, which the script parser would read
// as a pass; FormatRunHeader leaves such a field out.
bool FitsOnALine(const std::string& value) {
  return value.find_first_of("\r\n") == std::string::npos;
}

// The rest of `line` after `prefix`, if it starts with it.
std::optional<std::string_view> After(std::string_view line, std::string_view prefix) {
  if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
  return line.substr(prefix.size());
}

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Lines with other prefixes are ignored. A repeated version, date or game replaces the earlier
// one, while levels add up in order.
void ReadLine(std::string_view line, RunHeader& header) {
  if (auto value = After(line, "# version ")) {
    header.version = *value;
  } else if (auto date = After(line, "# date ")) {
    header.date = *date;
  } else if (auto game = After(line, "# game ")) {
    header.game = std::string(*game);
  } else if (auto level = After(line, "# level ")) {
    // Split at the first space, since the hash holds none but a name may: "unreadable maps/my
    // level.dat" gives the name "maps/my level.dat".
    const auto space = level->find(' ');
    if (space == std::string_view::npos) return;
    header.levels.push_back(
        LevelStamp{std::string(level->substr(0, space)), std::string(level->substr(space + 1))});
  }
}

}  // namespace

std::string FormatRunHeader(const RunHeader& header) {
  std::string text = std::string(kFirstLine) + "\n";
  if (FitsOnALine(header.version)) text += "# version " + header.version + "\n";
  if (FitsOnALine(header.date)) text += "# date " + header.date + "\n";
  if (header.game && FitsOnALine(*header.game)) text += "# game " + *header.game + "\n";
  for (const LevelStamp& level : header.levels) {
    if (FitsOnALine(level.name)) text += "# level " + level.hash + " " + level.name + "\n";
  }
  return text;
}

std::optional<RunHeader> ParseRunHeader(std::string_view script) {
  RunHeader header;
  bool first = true;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = WithoutCarriageReturn(script.substr(0, end));
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (first && line != kFirstLine) return std::nullopt;
    first = false;
    // An empty line ends the header too, so comments further down the script are not taken for
    // fields.
    if (line.empty() || line[0] != '#') break;  // the passes begin
    ReadLine(line, header);
  }
  // Still set only when the script was empty.
  if (first) return std::nullopt;
  return header;
}

std::variant<std::vector<LevelStamp>, std::string> StampLevels(const std::string& game) {
  auto listed = LevelFiles::InFolder(GameFilesIn(game).maps);
  if (auto* problem = std::get_if<std::string>(&listed)) return *problem;
  const LevelFiles& files = std::get<LevelFiles>(listed);
  std::vector<LevelStamp> stamps;
  for (int i = 0; i < files.Count(); ++i) {
    const std::string path = files.Name(i);
    const auto bytes = ReadInputFile(path, kMapFileLimit);
    const auto* text = std::get_if<std::string>(&bytes);
    // A file that cannot be read still gets a stamp, which keeps each stamp's index equal to its
    // level's. Names start at the maps folder, so they do not depend on where the game folder
    // lies.
    stamps.push_back(
        {text ? ContentHash(*text) : "unreadable",
         std::string(kMapsFolder) + "/" + std::filesystem::path(path).filename().string()});
  }
  return stamps;
}

std::optional<std::string> MismatchedLevel(const std::vector<LevelStamp>& recorded,
                                           const std::string& game) {
  auto stamped = StampLevels(game);
  if (auto* problem = std::get_if<std::string>(&stamped)) return *problem;
  const std::vector<LevelStamp>& now = std::get<std::vector<LevelStamp>>(stamped);
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const LevelStamp& then = recorded[i];
    // The size test comes first because it guards now[i]: with 3 levels recorded and 2 present, i
    // = 2 is reported here.
    if (i >= now.size() || now[i].name != then.name) {
      return "level " + ShownText(then.name) + " of the run is not level " + std::to_string(i + 1) +
             " of " + game;
    }
    if (now[i].hash != then.hash) {
      return "level " + ShownText(then.name) +
             " is not the one the run was played on (its bytes changed)";
    }
  }
  // All recorded levels have matched by now, so the entry at recorded.size() is the first extra
  // one.
  if (now.size() > recorded.size()) {
    return "level " + now[recorded.size()].name + " of " + game + " was not in the run's game";
  }
  return std::nullopt;
}

}  // namespace scamper
