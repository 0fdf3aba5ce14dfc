#pragma once
// Every state a search has reached, each once: fixed-size records in one block,
// numbered in the order they were added, found again by their bytes through an
// open-addressing hash table of those numbers.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace scamper::solver {

using StateId = std::uint32_t;

class StateTable {
 public:
  explicit StateTable(std::size_t recordSize);

  // The number of `record`, and whether it was added just now.
  std::pair<StateId, bool> Insert(const std::uint8_t* record);

  const std::uint8_t* Record(StateId id) const { return &records_[id * recordSize_]; }
  std::size_t Size() const { return records_.size() / recordSize_; }
  std::size_t RecordSize() const { return recordSize_; }
  std::size_t BytesUsed() const;

 private:
  static constexpr StateId kEmpty = ~StateId{0};

  std::uint64_t HashOf(const std::uint8_t* record) const;
  void Grow();

  std::size_t recordSize_;
  std::vector<std::uint8_t> records_;
  std::vector<StateId> slots_;  // a power of two, at most half full
};

}  // namespace scamper::solver
