/*
 * Turns rows of characters into levels that tests can take as a structure, as encoded bytes or as
 * a started game. TestLevel translates the characters through LegendCell and adds the layer table;
 * MapBytes encodes its result, and LoadedGame begins a game on it. The Put functions bypass all
 * this and append raw bytes, for map files built by hand. TempDir provides a folder for tests that
 * need real files.
 */
#include "support/test_map.hpp"

#include <fstream>
#include <random>
#include <stdexcept>

#include "app/main_pass.hpp"
#include "world/level_codec.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::test {

// Shifting the unsigned value writes the two's complement bytes, lowest first: -2 becomes fe ff ff
// ff.
void PutInt32(Bytes& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Six bytes: the terrain, four for its layer, and a 0 where PutCellWithObject writes its flag.
void PutCell(Bytes& out, int terrain, int terrainLayer) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(0);
}

// Eleven bytes: the six of a plain cell, with the caller's flag in place of the 0, then the object
// and four for its layer.
void PutCellWithObject(Bytes& out, int terrain, int terrainLayer, int object, int objectLayer,
                       int flag) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(static_cast<std::uint8_t>(flag));
  out.push_back(static_cast<std::uint8_t>(object));
  PutInt32(out, objectLayer);
}

namespace {

using levels::Cell;

// Layer 2 exists only in maps that use it, and comes back by itself (autoon 255).
constexpr int kTimedLayer = 2;

Cell Terrain(int tile, int layer = 0) { return {{static_cast<std::uint8_t>(tile), layer}, 0, {}}; }

Cell Object(int terrain, int object, int objectLayer = 0) {
  return {
      {static_cast<std::uint8_t>(terrain), 0}, 1, {static_cast<std::uint8_t>(object), objectLayer}};
}

// The layer given to Object applies to the object alone; the terrain under it stays on layer 0.
// Objects of the floor row replace a ground character, so they bring solid terrain with them,
// while the others sit in open air.
Cell LegendCell(char c) {
  using namespace Tiles;
  switch (c) {
    case '#':
      return Terrain(firstSolid);
    case '.':
      return Terrain(openAir);
    case 'w':
      return Terrain(firstSolid, 1);
    case 't':
      return Terrain(twoStateBlock, 1);
    case 'S':
      return Object(openAir, start);
    case 'X':
      return Object(openAir, exit);
    case 'c':
      return Object(openAir, coin);
    case 'l':
      return Object(openAir, life);
    case 'k':
      return Object(openAir, checkpoint);
    case '^':
      return Object(firstSolid, floorHazard);
    case '>':
      return Object(openAir, leftWallHazard);
    case '<':
      return Object(openAir, rightWallHazard);
    case 'v':
      return Object(openAir, ceilingHazard);
    case 'f':
      return Object(firstSolid, floorSwitch, 1);
    case 'L':
      return Object(openAir, leftWallSwitch, 1);
    case 'R':
      return Object(openAir, rightWallSwitch, 1);
    case 'C':
      return Object(openAir, ceilingSwitch, 1);
    case 'B':
      return Object(openAir, switchBlock, 1);
    case '2':
      return Terrain(firstSolid, kTimedLayer);
    case '3':
      return Object(firstSolid, floorSwitch, kTimedLayer);
    case '4':
      return Object(openAir, switchBlock, kTimedLayer);
    default:
      throw std::invalid_argument(std::string("no test tile for '") + c + "'");
  }
}

}  // namespace

// Both sizes must be at least 1, since the first and last row and column are written
// unconditionally. A 4 x 3 room is ####, #..#, ####.
std::vector<std::string> EnclosedRoom(int w, int h) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int x = 0; x < w; ++x) rows[0][x] = rows[h - 1][x] = '#';
  for (int y = 0; y < h; ++y) rows[y][0] = rows[y][w - 1] = '#';
  return rows;
}

levels::Level TestLevel(const std::vector<std::string>& rows, int autoonOfLayer1) {
  levels::Level level;
  // at throws when there are no rows, before anything reads rows[0].
  level.width = static_cast<std::int32_t>(rows.at(0).size());
  level.height = static_cast<std::int32_t>(rows.size());
  level.layers = {{0, 0}, {0, static_cast<std::uint8_t>(autoonOfLayer1)}};
  for (const std::string& row : rows) {
    if (row.size() != rows[0].size()) throw std::invalid_argument("rows differ in length");
    // Cells are stored row by row, so the cell at (x, y) has index y * width + x.
    for (char c : row) level.cells.push_back(LegendCell(c));
  }
  // Cells refer to layers by index. Two entries exist already, so the one appended here gets index
  // 2, which is kTimedLayer; the break keeps it from being added again for further cells.
  for (const Cell& cell : level.cells) {
    if (cell.terrain.layer == kTimedLayer || cell.object.layer == kTimedLayer) {
      level.layers.push_back({0, 255});
      break;
    }
  }
  return level;
}

Bytes MapBytes(const std::vector<std::string>& rows, int autoonOfLayer1) {
  return levels::EncodeLevel(TestLevel(rows, autoonOfLayer1));
}

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("scamper-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Passing an error code keeps remove_all from throwing out of the destructor when a file cannot
  // be deleted.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
  const auto file = path_ / name;
  // The name may contain folders, as in maps/a.dat.
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller gets the path.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string TempDir::WriteText(const std::string& name, const std::string& text) const {
  return Write(name, Bytes(text.begin(), text.end()));
}

LoadedGame::LoadedGame(const std::vector<std::string>& rows, int autoonOfLayer1)
    : levels("level.dat", TestLevel(rows, autoonOfLayer1)) {
  App::NewGame(game);
  // BeginPass works on the state NewGame has set up, so the order matters. Throwing on a map error
  // stops the test here instead of letting it go on with a level that did not load.
  if (auto error = App::BeginPass(game, levels)) throw std::runtime_error(FormatMapError(*error));
}

}  // namespace scamper::test
