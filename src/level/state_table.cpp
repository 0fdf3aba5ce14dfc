/*
 * Keeps records and keys in two byte blocks, both indexed by state number, with a hash table of
 * those numbers over them. Insert probes slot after slot from the hash and appends on a miss; the
 * blocks may move then, so a pointer from Record() lasts only until the next state is added.
 */
#include "level/state_table.hpp"

#include <cstring>

namespace scamper::solver {
namespace {

constexpr std::size_t kFirstSlots = 1 << 12;

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

std::uint64_t Tag(std::uint64_t hash) { return hash & 0xffffffff00000000ULL; }

}  // namespace

StateTable::StateTable(std::size_t recordSize)
    : recordSize_(recordSize), slots_(kFirstSlots, kEmpty) {}

std::uint64_t StateTable::HashOf(const std::uint8_t* key) const {
  std::uint64_t h = recordSize_;
  std::size_t i = 0;
  for (; i + 8 <= recordSize_; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, key + i, 8);
    h = Mix(h ^ word);
  }
  // The last 0 to 7 bytes, padded with zeros, so that no read passes the end of the key.
  std::uint64_t tail = 0;
  std::memcpy(&tail, key + i, recordSize_ - i);
  return Mix(h ^ tail);
}

std::pair<StateId, bool> StateTable::Insert(const std::uint8_t* record, const std::uint8_t* key,
                                            std::uint64_t hash) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  for (; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
    if (Tag(slots_[slot]) != Tag(hash)) continue;
    const auto id = static_cast<StateId>(slots_[slot]);
    // Equal tags may still belong to different keys, so the bytes decide.
    if (std::memcmp(Key(id), key, recordSize_) == 0) return {id, false};
  }
  const auto id = static_cast<StateId>(Size());
  records_.insert(records_.end(), record, record + recordSize_);
  keys_.insert(keys_.end(), key, key + recordSize_);
  slots_[slot] = Tag(hash) | id;
  // With 4096 slots the 2049th state makes the table grow; the free slots left guarantee that
  // probing ends.
  if (2 * Size() > slots_.size()) Grow();
  return {id, true};
}

void StateTable::Replace(StateId id, const std::uint8_t* record) {
  std::memcpy(&records_[id * recordSize_], record, recordSize_);
}

void StateTable::Grow() {
  slots_.assign(slots_.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  // The stored keys all differ, so none is compared here, and every state keeps its number.
  for (StateId id = 0; id < Size(); ++id) {
    const std::uint64_t hash = HashOf(Key(id));
    std::size_t slot = hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = Tag(hash) | id;
  }
}

std::size_t StateTable::BytesUsed() const {
  return records_.capacity() + keys_.capacity() + slots_.capacity() * sizeof(std::uint64_t);
}

}  // namespace scamper::solver
