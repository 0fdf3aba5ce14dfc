#pragma once
// What a recorded run was played against, kept as comment lines at the top of its
// key script, so that the script still plays as any other:
//
//   # scamper run
//   # version 0.1
//   # date 2025-06-01T10:20:30Z
//   # game /home/me/games/scamper
//   # level fnv1a64:0123456789abcdef maps/level1.dat
//
// one "level" line per level file in play order, named from the game folder, with
// the hash of its bytes (app/content_hash.hpp). A run is refused for a level that
// is not the one it was played on.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scamper {

struct LevelStamp {
  std::string hash;  // ContentHash of the file's bytes
  std::string name;  // the file's path from the game folder: "maps/level1.dat"
};

struct RunHeader {
  std::string version;
  std::string date;                 // UTC, ISO 8601
  std::optional<std::string> game;  // the game folder the run was played in
  std::vector<LevelStamp> levels;
};

// The header's comment lines. A value holding a line break cannot be a comment
// line: such a game folder or level name is left out (a run without its game folder
// is watched with the folder given).
std::string FormatRunHeader(const RunHeader& header);

// The header at the top of a key script; nullopt when the script does not start
// with "# scamper run" (a script written by hand). Unknown comment lines are
// skipped, so later versions may add some.
std::optional<RunHeader> ParseRunHeader(std::string_view script);

// The stamps of the levels of the game folder `game`, its maps folder in play order;
// the message says why the folder has none. A file that cannot be read is stamped
// "unreadable" (the game stops at it with its own message).
std::variant<std::vector<LevelStamp>, std::string> StampLevels(const std::string& game);

// Why the levels of the game folder `game` are not those a run was played on,
// naming the first level that differs; nullopt when they are the same.
std::optional<std::string> MismatchedLevel(const std::vector<LevelStamp>& recorded,
                                           const std::string& game);

}  // namespace scamper
