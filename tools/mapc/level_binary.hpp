#pragma once
// The binary map file the game loads: little-endian header, layer records, then
// 6-byte cell records (11 bytes when they carry an object tile).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "level.hpp"

namespace scamper::levels {

// Why a map file could not be read, and the byte offset where reading stopped.
struct BinaryError {
  std::size_t offset = 0;
  std::string message;
};

// Reads every record the game reads and keeps the bytes after the last cell.
// Refuses a file that ends early, a size below one cell and a negative layer count.
std::variant<Level, BinaryError> DecodeLevel(const std::vector<std::uint8_t>& bytes);

// The exact bytes of the map file, trailing bytes included.
std::vector<std::uint8_t> EncodeLevel(const Level& level);

}  // namespace scamper::levels
