#pragma once
// Reads a level file straight into the grids and the layer list (the format is in
// level_codec.hpp). A file the game cannot play is refused with a message and
// leaves the game as it was.

#include <cstdint>
#include <optional>
#include <string>

namespace scamper {

class ByteSource;
struct Game;
namespace levels {
struct LevelHeader;
struct Level;
}  // namespace levels

// A level the game cannot play: the file (or the name it goes by) and what is wrong.
struct MapError {
  std::string level;
  std::string problem;
};

// "level: problem", the one wording of a map error in every front end and tool.
std::string FormatMapError(const MapError& error);

// The problem of a file that ends before its last record.
inline constexpr const char* kStreamReadError = "Error reading from stream";

// The memory one map may take: its grids and layers. A larger map is refused
// before anything is allocated for it.
inline constexpr std::uint64_t kMapBudgetBytes = std::uint64_t{512} << 20;

// The memory the grids and layers of a map with this header take.
std::uint64_t MapBytesNeeded(const levels::LevelHeader& header);

namespace Engine {

// Replaces the map with the one in the file `path`. On error the game is left untouched.
std::optional<MapError> Load(Game& game, const std::string& path);

// Replaces the map with the one read from `in`; `name` stands for it in messages.
std::optional<MapError> Load(Game& game, ByteSource& in, const std::string& name);

// Replaces the map with a level held in memory, read through its map file's bytes so
// that it plays exactly as the same level loaded from a file.
std::optional<MapError> LoadLevel(Game& game, const levels::Level& level, const std::string& name);

}  // namespace Engine
}  // namespace scamper
