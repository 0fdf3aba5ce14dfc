#pragma once
// Reads a level file into the grids and the layer list, then brings the
// camera to the level's spawn point.
//
// File layout (little-endian): header int32 width, int32 height, int32 layer
// count L; L layer records (u8 ground, u8 autoon); width*height cell records,
// row by row: u8 terrain tile, int32 terrain layer, u8 object flag, and when the
// flag is non-zero u8 object tile, int32 object layer.

#include <optional>
#include <string>

namespace scamper {

struct Game;

// A level file the game cannot play; `message` names the file and the problem.
struct MapError {
  std::string message;
};

// The message of a file that ends before its last record.
inline constexpr const char* kStreamReadError = "Error reading from stream";

namespace Engine {

// Replaces the map with the one in `path`. On error the game is left untouched.
std::optional<MapError> Load(Game& game, const std::string& path);

}  // namespace Engine
}  // namespace scamper
