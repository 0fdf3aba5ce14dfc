#pragma once
// Where a session's levels come from: the game's folder of map files, levels held in
// memory (tests, tools, the web page), or whatever else can count its levels and load
// one of them into a game. The pass loads every level through it.

#include <optional>
#include <string>

#include "world/map_loader.hpp"

namespace scamper {

struct Game;

class LevelSource {
 public:
  virtual ~LevelSource() = default;

  // The number of levels, played from index 0 on.
  virtual int Count() const = 0;
  // What names level `index` in messages and traces: its file's path, or the name it
  // was given.
  virtual std::string Name(int index) const = 0;
  // Replaces the game's map with level `index` (Engine::Load); on error the game is
  // left as it was and the error names the level.
  virtual std::optional<MapError> Load(Game& game, int index) const = 0;
};

}  // namespace scamper
