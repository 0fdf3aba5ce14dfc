/*
 * Builds levels for tests from rows of map characters. TestLevelText puts layer lines and a legend
 * before the rows, LevelFromText parses the result, and MapBytes encodes the parsed level. The Put
 * functions instead append map bytes one field at a time, for tests that lay out cells by hand.
 * TempDir holds files for as long as the object lives, and LoadedGame goes on from the rows to a
 * game with its pass begun.
 */
#include "support/test_map.hpp"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <variant>

#include "app/main_pass.hpp"
#include "level/level_document.hpp"
#include "level/level_text_reader.hpp"
#include "world/diagnostic.hpp"
#include "world/level_codec.hpp"

namespace scamper::test {

// Lowest byte first: 258 is appended as 2, 1, 0, 0. Shifting the unsigned form gives negative
// values their two's complement bytes, so -1 becomes four times 255.
void PutInt32(Bytes& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Six bytes: the terrain, four for its layer, and a zero where PutCellWithObject puts its flag.
void PutCell(Bytes& out, int terrain, int terrainLayer) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(0);
}

// Eleven bytes: the same first five, then the flag, the object and four bytes for the object's
// layer. The flag is written as given, so a caller can choose any byte value.
void PutCellWithObject(Bytes& out, int terrain, int terrainLayer, int object, int objectLayer,
                       int flag) {
  out.push_back(static_cast<std::uint8_t>(terrain));
  PutInt32(out, terrainLayer);
  out.push_back(static_cast<std::uint8_t>(flag));
  out.push_back(static_cast<std::uint8_t>(object));
  PutInt32(out, objectLayer);
}

namespace {

// Layer 2 exists only in maps that use it, and comes back by itself (autoon 255).
constexpr int kTimedLayer = 2;

// The tests' legend, over the default one. Their ground is the first solid tile rather than
// the default legend's dirt; the rest are the shipped levels' letters.
constexpr std::string_view kTestLegend =
    "legend\n"
    "  # = terrain grass-top-left\n"
    "  ^ = terrain grass-top-left object spike-floor\n"
    "  x = terrain grass-top-left object switch-floor layer 1\n"
    "  l = object switch-wall-left layer 1\n"
    "  r = object switch-wall-right layer 1\n"
    "  n = object switch-ceiling layer 1\n"
    "  K = object switch-block layer 1\n"
    "  1 = terrain grass-top-left layer 1\n"
    "  b = terrain block-red layer 1\n"
    "  2 = terrain grass-top-left layer 2\n"
    "  q = terrain grass-top-left object switch-floor layer 2\n"
    "  k = object switch-block layer 2\n";

std::string MapSection(const std::vector<std::string>& rows) {
  std::string text = "map\n";
  for (const std::string& row : rows) text.append(row).append("\n");
  return text;
}

// Parses the map once with a provisional layer line and looks at the resulting cells. Searching
// the text would not do, since the legend names layer 2 whether or not a row uses it.
bool UsesTimedLayer(const std::string& legendAndMap) {
  const levels::Level level = LevelFromText("layer 0 ground 0 autoon 0\n" + legendAndMap);
  return std::any_of(level.cells.begin(), level.cells.end(), [](const levels::Cell& cell) {
    return cell.terrain.layer == kTimedLayer || cell.object.layer == kTimedLayer;
  });
}

}  // namespace

// Both sizes must be at least 1, since the first and last row and column are written without a
// check. A 4 by 3 room is "####", "#..#", "####".
std::vector<std::string> EnclosedRoom(int w, int h) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int x = 0; x < w; ++x) rows[0][x] = rows[h - 1][x] = '#';
  for (int y = 0; y < h; ++y) rows[y][0] = rows[y][w - 1] = '#';
  return rows;
}

std::string TestLevelText(const std::vector<std::string>& rows, int autoonOfLayer1) {
  const std::string legendAndMap = std::string(kTestLegend) + MapSection(rows);
  std::string text =
      "layer 0 ground 0 autoon 0\nlayer 1 ground 0 autoon " + std::to_string(autoonOfLayer1) + "\n";
  // Added after layers 0 and 1 and ahead of the legend, so the layer lines stay together in rising
  // order.
  if (UsesTimedLayer(legendAndMap)) text += "layer 2 ground 0 autoon 255\n";
  return text + legendAndMap;
}

levels::Level TestLevel(const std::vector<std::string>& rows, int autoonOfLayer1) {
  return LevelFromText(TestLevelText(rows, autoonOfLayer1));
}

levels::Level LevelFromText(std::string_view text) {
  auto read = levels::ReadLevelText(text, "test map");
  // A mistake in the text becomes an exception with the formatted diagnostic as its message, so
  // callers only ever receive a parsed level.
  if (const auto* mistake = std::get_if<Diagnostic>(&read))
    throw std::invalid_argument(FormatDiagnostic(*mistake));
  return levels::LevelOf(std::get<levels::LevelDocument>(read));
}

Bytes MapBytes(const std::vector<std::string>& rows, int autoonOfLayer1) {
  return levels::EncodeLevel(TestLevel(rows, autoonOfLayer1));
}

TempDir::TempDir() {
  // Two random numbers in the name keep the folders of tests running at the same time apart.
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("scamper-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which in a destructor would
  // end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
  const auto file = path_ / name;
  // The name may contain folders, as in "maps/a.dat"; they must exist before the stream can create
  // the file.
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the file is flushed
  // before its path is returned.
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
  // The levels are already built by the initializer list. An error from BeginPass is thrown, so a
  // constructed LoadedGame is one whose pass began.
  App::NewGame(game);
  if (auto error = App::BeginPass(game, levels)) throw std::runtime_error(FormatMapError(*error));
}

}  // namespace scamper::test
