#pragma once
// Every state a search keeps, each key once (state_key.hpp): fixed-size records in one
// block, numbered in the order they were added, found again by their keys through an
// open-addressing hash table.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace scamper::solver {

using StateId = std::uint32_t;

class StateTable {
 public:
  // Records and keys are `recordSize` bytes long.
  explicit StateTable(std::size_t recordSize);

  // The number of the state with `key`, and whether `record` was added under it just
  // now (a record whose key is known already is not kept).
  std::pair<StateId, bool> Insert(const std::uint8_t* record, const std::uint8_t* key) {
    return Insert(record, key, HashOf(key));
  }
  // The same, given HashOf(key).
  std::pair<StateId, bool> Insert(const std::uint8_t* record, const std::uint8_t* key,
                                  std::uint64_t hash);

  // What Insert looks a key up by. A search that has several keys to insert fetches their
  // places in the table together, ahead of the inserts: each is a miss in the cache.
  std::uint64_t HashOf(const std::uint8_t* key) const;
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }

  // Puts another record of the same key in place of a state's record.
  void Replace(StateId id, const std::uint8_t* record);

  const std::uint8_t* Record(StateId id) const { return &records_[id * recordSize_]; }
  std::size_t Size() const { return records_.size() / recordSize_; }
  std::size_t RecordSize() const { return recordSize_; }
  std::size_t BytesUsed() const;

 private:
  // A slot holds a state's number in its low half and bits of its key's hash in its
  // high half, so that most keys that differ are told apart without reading them.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

  const std::uint8_t* Key(StateId id) const { return &keys_[id * recordSize_]; }
  void Grow();

  std::size_t recordSize_;
  std::vector<std::uint8_t> records_;
  std::vector<std::uint8_t> keys_;
  std::vector<std::uint64_t> slots_;  // a power of two, at most half full
};

}  // namespace scamper::solver
