#include "support/test_map.hpp"

#include <fstream>
#include <random>
#include <stdexcept>

#include "app/level_list.hpp"
#include "app/main_pass.hpp"

namespace scamper::test {

void PutInt32(Bytes& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void PutCell(Bytes& out, int terrain, int terrainLayer) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(0);
}

void PutCellWithObject(Bytes& out, int terrain, int terrainLayer, int object, int objectLayer,
                       int flag) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(static_cast<std::uint8_t>(flag));
  out.push_back(static_cast<std::uint8_t>(object));
  PutInt32(out, objectLayer);
}

namespace {

constexpr int kGround = 39;
constexpr int kEmpty = 115;

void PutLegendCell(Bytes& out, char c) {
  switch (c) {
    case '#':
      return PutCell(out, kGround, 0);
    case '.':
      return PutCell(out, kEmpty, 0);
    case 'w':
      return PutCell(out, kGround, 1);
    case 't':
      return PutCell(out, 34, 1);
    case 'S':
      return PutCellWithObject(out, kEmpty, 0, 0, 0);
    case 'X':
      return PutCellWithObject(out, kEmpty, 0, 1, 0);
    case 'c':
      return PutCellWithObject(out, kEmpty, 0, 8, 0);
    case 'l':
      return PutCellWithObject(out, kEmpty, 0, 10, 0);
    case 'k':
      return PutCellWithObject(out, kEmpty, 0, 12, 0);
    case '^':
      return PutCellWithObject(out, kGround, 0, 13, 0);
    case '>':
      return PutCellWithObject(out, kEmpty, 0, 17, 0);
    case '<':
      return PutCellWithObject(out, kEmpty, 0, 21, 0);
    case 'v':
      return PutCellWithObject(out, kEmpty, 0, 25, 0);
    case 'f':
      return PutCellWithObject(out, kGround, 0, 29, 1);
    case 'B':
      return PutCellWithObject(out, kEmpty, 0, 33, 1);
    default:
      throw std::invalid_argument(std::string("no test tile for '") + c + "'");
  }
}

}  // namespace

std::vector<std::string> EnclosedRoom(int w, int h) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int x = 0; x < w; ++x) rows[0][x] = rows[h - 1][x] = '#';
  for (int y = 0; y < h; ++y) rows[y][0] = rows[y][w - 1] = '#';
  return rows;
}

Bytes MapBytes(const std::vector<std::string>& rows, int autoonOfLayer1) {
  Bytes out;
  PutInt32(out, static_cast<std::int32_t>(rows.at(0).size()));
  PutInt32(out, static_cast<std::int32_t>(rows.size()));
  PutInt32(out, 2);
  out.insert(out.end(), {0, 0, 0, static_cast<std::uint8_t>(autoonOfLayer1)});
  for (const std::string& row : rows) {
    if (row.size() != rows[0].size()) throw std::invalid_argument("rows differ in length");
    for (char c : row) PutLegendCell(out, c);
  }
  return out;
}

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("scamper-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
  const auto file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string TempDir::WriteText(const std::string& name, const std::string& text) const {
  return Write(name, Bytes(text.begin(), text.end()));
}

LoadedGame::LoadedGame(const std::vector<std::string>& rows, int autoonOfLayer1) {
  dir_.Write("maps/level.dat", MapBytes(rows, autoonOfLayer1));
  if (auto problem = App::LoadMaps(game, (dir_.path() / "maps").string()))
    throw std::runtime_error(*problem);
  game.gamestate = GameState::newgame;
  if (auto error = App::BeginPass(game)) throw std::runtime_error(error->message);
}

}  // namespace scamper::test
