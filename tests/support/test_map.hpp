#pragma once
// Test maps are level text, read through the level library like a shipped level: a test
// gives the map rows, read under the tests' legend (test_map.cpp) over the default legend,
// so the letters mean what they mean in the shipped levels (the ground '#' is the first
// solid tile rather than dirt):
//   '#' solid ground   '.' empty   'S' start   'E' exit   'o' coin   '+' extra life
//   'C' checkpoint   '^' floor spikes in the floor row   '>' spikes for a wall on the
//   left   '<' spikes for a wall on the right   'v' spikes under a ceiling
//   on layer 1: 'x' floor switch in the floor row, 'l' 'r' 'n' switches for a wall on
//   the left, on the right and a ceiling, 'K' switch block, '1' solid ground, 'b' a red
//   two-state block
//   on layer 2: '2' solid ground, 'q' floor switch in the floor row, 'k' switch block
// Every map has layer 0 (never switched) and layer 1 (autoon as given); a map that uses
// layer 2 has it too, with autoon 255.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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

// The level text of `rows` (all rows the same length): its layers, the tests' legend and
// the rows.
std::string TestLevelText(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);

// The level of `rows`, read from TestLevelText.
levels::Level TestLevel(const std::vector<std::string>& rows, int autoonOfLayer1 = 0);

// The level of whole level text; throws with the reader's message on a mistake.
levels::Level LevelFromText(std::string_view text);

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
