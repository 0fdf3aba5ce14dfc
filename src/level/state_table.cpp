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

}  // namespace

StateTable::StateTable(std::size_t recordSize)
    : recordSize_(recordSize), slots_(kFirstSlots, kEmpty) {}

std::uint64_t StateTable::HashOf(const std::uint8_t* record) const {
  std::uint64_t h = recordSize_;
  std::size_t i = 0;
  for (; i + 8 <= recordSize_; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, record + i, 8);
    h = Mix(h ^ word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, record + i, recordSize_ - i);
  return Mix(h ^ tail);
}

std::pair<StateId, bool> StateTable::Insert(const std::uint8_t* record) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = HashOf(record) & mask;
  for (; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
    const StateId id = slots_[slot];
    if (std::memcmp(Record(id), record, recordSize_) == 0) return {id, false};
  }
  const auto id = static_cast<StateId>(Size());
  records_.insert(records_.end(), record, record + recordSize_);
  slots_[slot] = id;
  if (2 * Size() > slots_.size()) Grow();
  return {id, true};
}

void StateTable::Grow() {
  slots_.assign(slots_.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  for (StateId id = 0; id < Size(); ++id) {
    std::size_t slot = HashOf(Record(id)) & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = id;
  }
}

std::size_t StateTable::BytesUsed() const {
  return records_.capacity() + slots_.capacity() * sizeof(StateId);
}

}  // namespace scamper::solver
