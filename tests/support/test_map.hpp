#pragma once
// Tiny maps for tests, written as rows of characters:
//   '#' solid ground   '.' open air   'S' start   'X' exit
//   'c' coin   'l' extra life   'k' checkpoint
//   '^' floor hazard in the floor row   '>' hazard for a wall on the left
//   '<' hazard for a wall on the right  'v' ceiling hazard
//   on layer 1: 'f' floor switch in the floor row, 'L' 'R' 'C' switches for a wall
//   on the left, on the right and a ceiling, 'B' switch block, 'w' solid ground,
//   't' two-state block
//   on layer 2: '2' solid ground, '3' floor switch in the floor row, '4' switch block
// Every map has layer 0 (never switched) and layer 1 (ground 0, autoon as given);
// a map that uses layer 2 has it too, with autoon 255.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/levels_in_memory.hpp"
#include "world/game.hpp"
#include "world/level_file.hpp"

namespace scamper::test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian writers for hand-made map files.
void PutInt32(Bytes& out, std::int32_t value);
void PutCell(Bytes& out, int terrain, int terrainLayer);
void PutCellWithObject(Bytes& out, int terrain, int terrainLayer, int object, int objectLayer,
                       int flag = 1);

// A room of w x h cells: solid ground all round, empty inside.
std::vector<std::string> EnclosedRoom(int w, int h);

// The level of `rows` (all rows the same length).
levels::Level TestLevel(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);

// The map file bytes of `rows`.
Bytes MapBytes(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);

// A fresh folder under the system's temp folder, removed when the object dies: for
// tests of what reads or writes files. A test that needs a game uses levels held in
// memory (LevelsInMemory, LoadedGame).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string Write(const std::string& name, const Bytes& bytes) const;
  std::string WriteText(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// A new game whose only level, "level.dat", is `rows`, held in memory and loaded as
// the main loop leaves it after the load (state ready, level 1 of 1, 10 lives).
struct LoadedGame {
  explicit LoadedGame(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);
  LevelsInMemory levels;  // the game's source, for passes that need it
  Game game;
};

}  // namespace scamper::test
