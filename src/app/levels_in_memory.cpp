/*
 * Keeps each level as named map bytes and reads them at every load, so a Level handed in is
 * encoded first and then takes the same path as raw bytes.
 */
#include "app/levels_in_memory.hpp"

#include <utility>

#include "world/byte_source.hpp"
#include "world/level_codec.hpp"

namespace scamper {

LevelsInMemory::LevelsInMemory(std::string name, const levels::Level& level) {
  Add(std::move(name), level);
}

LevelsInMemory& LevelsInMemory::Add(std::string name, const levels::Level& level) {
  return Add(std::move(name), levels::EncodeLevel(level));
}

LevelsInMemory& LevelsInMemory::Add(std::string name, std::vector<std::uint8_t> mapBytes) {
  entries_.push_back({std::move(name), std::move(mapBytes)});
  // Returning the object lets calls to Add be chained.
  return *this;
}

int LevelsInMemory::Count() const { return static_cast<int>(entries_.size()); }

std::string LevelsInMemory::Name(int index) const { return entries_.at(index).name; }

std::optional<MapError> LevelsInMemory::Load(Game& game, int index) const {
  // at() throws std::out_of_range for an index outside the list.
  const Entry& entry = entries_.at(index);
  ByteSource in(entry.bytes);
  return Engine::Load(game, in, entry.name);
}

}  // namespace scamper
