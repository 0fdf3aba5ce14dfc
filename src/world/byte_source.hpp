#pragma once
// Sequential little-endian reads over a level file, held in memory or read from
// disk a chunk at a time. A read past the end fails instead of inventing data.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

namespace scamper {

class ByteSource {
 public:
  // Reads from bytes in memory.
  explicit ByteSource(std::span<const std::uint8_t> bytes);
  // Reads `size` bytes from an open file, a chunk at a time; the file stays the caller's.
  ByteSource(std::FILE* file, std::uint64_t size);

  bool ReadByte(std::uint8_t& value) {
    if (next_ == end_ && !Refill(1)) return false;
    value = *next_++;
    return true;
  }

  bool ReadInt32(std::int32_t& value) {
    if (end_ - next_ < 4 && !Refill(4)) return false;
    const std::uint32_t bits = std::uint32_t{next_[0]} | std::uint32_t{next_[1]} << 8 |
                               std::uint32_t{next_[2]} << 16 | std::uint32_t{next_[3]} << 24;
    next_ += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
  }

  std::uint64_t offset() const { return consumed_ + static_cast<std::uint64_t>(next_ - begin_); }
  std::uint64_t remaining() const { return size_ - offset(); }
  // Whether the file itself failed to read (rather than ending).
  bool failed() const { return failed_; }

  // Every byte not read yet.
  std::vector<std::uint8_t> Rest();

 private:
  // Makes at least `wanted` bytes available; false at the end of the input.
  bool Refill(std::size_t wanted);

  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t consumed_ = 0;  // bytes before begin_
  std::vector<std::uint8_t> chunk_;
  const std::uint8_t* begin_ = nullptr;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  bool failed_ = false;
};

}  // namespace scamper
