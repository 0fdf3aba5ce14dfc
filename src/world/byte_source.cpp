#include "world/byte_source.hpp"

#include <algorithm>
#include <cstring>

namespace scamper {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

}  // namespace

ByteSource::ByteSource(std::span<const std::uint8_t> bytes)
    : size_(bytes.size()),
      begin_(bytes.data()),
      next_(bytes.data()),
      end_(bytes.data() + bytes.size()) {}

ByteSource::ByteSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}

bool ByteSource::Refill(std::size_t wanted) {
  if (file_ == nullptr || failed_) return false;
  // One chunk for the whole read: the bytes not read yet move to its front.
  const std::size_t kept = static_cast<std::size_t>(end_ - next_);
  if (chunk_.size() < std::max(kChunkBytes, wanted)) {
    std::vector<std::uint8_t> larger(std::max(kChunkBytes, wanted));
    std::copy(next_, end_, larger.begin());
    chunk_ = std::move(larger);
  } else {
    std::memmove(chunk_.data(), next_, kept);
  }
  consumed_ += static_cast<std::uint64_t>(next_ - begin_);
  const std::size_t got = std::fread(chunk_.data() + kept, 1, chunk_.size() - kept, file_);
  if (got < chunk_.size() - kept && std::ferror(file_)) failed_ = true;
  begin_ = next_ = chunk_.data();
  end_ = chunk_.data() + kept + got;
  // A file that grew since its size was taken is read no further than that size.
  if (consumed_ + (end_ - begin_) > size_) end_ = begin_ + (size_ - consumed_);
  return static_cast<std::size_t>(end_ - next_) >= wanted;
}

std::vector<std::uint8_t> ByteSource::Rest() {
  std::vector<std::uint8_t> rest(next_, end_);
  next_ = end_;
  std::uint8_t byte = 0;
  while (ReadByte(byte)) rest.push_back(byte);
  return rest;
}

}  // namespace scamper
