#pragma once
// The binary map file, read and written in one place. Little-endian: a header
// (int32 width, int32 height, int32 layer count L), L layer records (u8 ground,
// u8 autoon), then width x height cell records row by row (u8 terrain tile, int32
// terrain layer, u8 object flag, and when the flag is non-zero u8 object tile,
// int32 object layer). Bytes after the last cell are never read by the game.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "world/byte_source.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

struct LevelHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t layerCount = 0;

  // The records the game reads: none for a negative count or a size without cells.
  std::uint64_t LayerRecords() const;
  std::uint64_t CellRecords() const;
};

// Why a map file could not be read, and the byte offset where reading stopped.
struct BinaryError {
  std::uint64_t offset = 0;
  std::string message;
  bool earlyEnd = true;  // the file ended inside a record
};

// Receives a level record by record while it is read.
class LevelSink {
 public:
  virtual ~LevelSink() = default;
  // Called once the header is read and the file is known to hold at least the
  // promised records; a message refuses the level before anything else is read.
  virtual std::optional<std::string> Begin(const LevelHeader& header) = 0;
  virtual void Layer(int index, const LayerRecord& record) = 0;
  virtual void Add(int x, int y, const Cell& cell) = 0;
};

// Reads a map file as the game reads it: the header, then max(L, 0) layer records,
// then, when width and height are both positive, the cell records. Judges nothing
// but the file's length; the sink judges the values once it has them all.
std::optional<BinaryError> ReadLevel(ByteSource& in, LevelSink& sink);

// A whole level with its trailing bytes, for the level tools. Refuses a file that
// ends early, a size below one cell and a negative layer count.
std::variant<Level, BinaryError> DecodeLevel(const std::vector<std::uint8_t>& bytes);

// The exact bytes of the map file, trailing bytes included.
std::vector<std::uint8_t> EncodeLevel(const Level& level);

}  // namespace scamper::levels
