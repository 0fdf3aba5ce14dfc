#pragma once
// Sequential little-endian reads over the bytes of a level file. A read past
// the end fails instead of inventing data.

#include <cstdint>
#include <optional>
#include <span>

namespace scamper {

class MapReader {
 public:
  explicit MapReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<int> ReadByte();
  std::optional<std::int32_t> ReadInt32();

  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace scamper
