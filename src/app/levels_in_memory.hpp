#pragma once
// Levels held in memory, each as its map file's bytes: a level made in a test or a
// tool, or bytes as they came (damaged ones too). They load exactly as the same bytes
// read from a file.

#include <cstdint>
#include <string>
#include <vector>

#include "app/level_source.hpp"

namespace scamper {

namespace levels {
struct Level;
}

class LevelsInMemory : public LevelSource {
 public:
  LevelsInMemory() = default;
  // One level.
  LevelsInMemory(std::string name, const levels::Level& level);

  // Adds a level after the others; `name` stands for it in messages and traces.
  LevelsInMemory& Add(std::string name, const levels::Level& level);
  LevelsInMemory& Add(std::string name, std::vector<std::uint8_t> mapBytes);

  int Count() const override;
  std::string Name(int index) const override;
  std::optional<MapError> Load(Game& game, int index) const override;

 private:
  struct Entry {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Entry> entries_;
};

}  // namespace scamper
