/*
 * Decodes single bytes and lowest-byte-first 32-bit integers at a moving position; a read lacking
 * bytes returns nothing and leaves the position unchanged.
 */
#include "world/map_reader.hpp"

namespace scamper {

std::optional<int> MapReader::ReadByte() {
  if (remaining() < 1) return std::nullopt;
  return bytes_[pos_++];
}

std::optional<std::int32_t> MapReader::ReadInt32() {
  if (remaining() < 4) return std::nullopt;
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += 4;
  return static_cast<std::int32_t>(value);
}

}  // namespace scamper
