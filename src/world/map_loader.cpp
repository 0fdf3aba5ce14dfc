/*
 * Loads a level into a LoadedMap and moves it into the Game only after reading and judging
 * succeed, so an error leaves the game unchanged. A path is opened and wrapped in a ByteSource, a
 * Level is encoded to bytes first, and both then go through the same Load overload. There ReadMap
 * drives levels::ReadLevel with a GridFiller, which turns records into layers and grid tiles, then
 * finds the spawn points and asks Judge for the first problem.
 */
#include "world/map_loader.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <variant>

#include "world/game.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/level_codec.hpp"

namespace scamper {
namespace {

using levels::LevelHeader;

// A map read in full, before it replaces the game's.
struct LoadedMap {
  int mapw = 0;
  int maph = 0;
  // The count as the file states it, negative values included, which layers.size() could not show;
  // Judge and Place rely on it.
  int layerCount = 0;
  LayerList layers;
  TileGrid tilegrid;
  TileGrid objectgrid;
  std::string badLayer;  // the first cell whose layer index is not a layer, described
};

MapError ProblemIn(const std::string& path, std::string problem) {
  return {path, std::move(problem)};
}

// Megabytes of 2^20 bytes, rounded down: 600000000 bytes give "572 MB".
std::string MegaBytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Fills the grids cell by cell as the file is read; judges nothing until the end.
class GridFiller : public levels::LevelSink {
 public:
  explicit GridFiller(LoadedMap& map) : map_(map) {}

  std::optional<std::string> Begin(const LevelHeader& header) override {
    map_.mapw = header.width;
    map_.maph = header.height;
    map_.layerCount = header.layerCount;
    const std::uint64_t needed = MapBytesNeeded(header);
    if (needed > kMapBudgetBytes) {
      return "map size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
             " with " + std::to_string(header.layerCount) + " layers needs " + MegaBytes(needed) +
             ", more than the " + MegaBytes(kMapBudgetBytes) + " a map may use";
    }
    map_.layers.reserve(header.LayerRecords());
    // A size without cells leaves the grids as they were built by default. No Add call follows,
    // and Judge refuses the map after the read.
    if (header.CellRecords() > 0) {
      map_.tilegrid = TileGrid(header.width, header.height);
      map_.objectgrid = TileGrid(header.width, header.height);
    }
    return std::nullopt;
  }

  void Layer(int, const levels::LayerRecord& record) override {
    // Records arrive in file order, so the id Create assigns equals the index by which tiles name
    // the layer.
    TLayer& layer = TLayer::Create(map_.layers);
    layer.ground = record.ground;
    layer.autoon = record.autoon;
  }

  void Add(int x, int y, const levels::Cell& cell) override {
    Place(map_.tilegrid, x, y, cell.terrain, "terrain");
    if (cell.HasObject()) Place(map_.objectgrid, x, y, cell.object, "object");
  }

 private:
  void Place(TileGrid& grid, int x, int y, const levels::TilePart& part, const char* what) {
    // With 3 layers, 0 to 2 are known. An index of -1 or 3 is described once, for the first such
    // cell, and layer 0 is stored instead, so the grid holds no bad index while reading goes on to
    // the end.
    const bool known = part.layer >= 0 && part.layer < map_.layerCount;
    if (!known && map_.badLayer.empty()) {
      map_.badLayer = "cell [" + std::to_string(x) + ", " + std::to_string(y) + "]: " + what +
                      " layer " + std::to_string(part.layer) + " is not one of the layers 0.." +
                      std::to_string(map_.layerCount - 1);
    }
    grid.Place(x, y).Set(part.tile, known ? static_cast<std::uint32_t>(part.layer) : 0);
  }

  LoadedMap& map_;
};

// What makes a fully read map unplayable, judged in the order the file gives it.
std::optional<MapError> Judge(const std::string& path, const LoadedMap& map,
                              const SpawnPoints& spawns) {
  // Comes before the bad-layer check: with 0 layers no index is valid, and the message would speak
  // of layers 0..-1.
  if (map.layerCount < 1) {
    return ProblemIn(path, "layer count " + std::to_string(map.layerCount) + " is below 1");
  }
  if (map.mapw < 1 || map.maph < 1) {
    return ProblemIn(path, "map size " + std::to_string(map.mapw) + " x " +
                               std::to_string(map.maph) + " has no cells");
  }
  if (!map.badLayer.empty()) return ProblemIn(path, map.badLayer);
  if (spawns.start.x == -1) return ProblemIn(path, "no start tile (tile 0) in the object grid");
  return std::nullopt;
}

// Opens a regular file and gives its size; anything else is refused before reading.
std::optional<MapError> OpenLevelFile(const std::string& path, InputFile& file,
                                      std::uint64_t& size) {
  auto opened = OpenInputFile(path, kMapFileLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&opened)) return ProblemIn(path, problem->what);
  file = std::move(std::get<InputFile>(opened));
  struct stat info {};
  // Asks the open file rather than the path, so the size belongs to the file that will be read,
  // even if the path has since been given to another.
  if (fstat(fileno(file.get()), &info) != 0)
    return ProblemIn(path, std::string("cannot read the level file: ") + std::strerror(errno));
  size = static_cast<std::uint64_t>(info.st_size);
  return std::nullopt;
}

std::optional<MapError> ReadMap(ByteSource& in, const std::string& path, LoadedMap& map,
                                SpawnPoints& spawns) {
  GridFiller filler(map);
  if (auto error = levels::ReadLevel(in, filler)) {
    // An early end gets one fixed wording without the position; read errors and refusals from
    // Begin keep their own message.
    if (error->earlyEnd) return ProblemIn(path, kStreamReadError);
    return ProblemIn(path, error->message);
  }
  // Needs the complete object grid, and must precede Judge, which looks for the start tile in the
  // result.
  spawns = SpawnPoints::Of(map.objectgrid);
  return Judge(path, map, spawns);
}

}  // namespace

std::string FormatMapError(const MapError& error) { return error.level + ": " + error.problem; }

std::uint64_t MapBytesNeeded(const LevelHeader& header) {
  constexpr std::uint64_t kPerCell = 2 * sizeof(TTile);  // plus a bit per object cell
  // At 16 bytes a cell, 5770 x 5770 cells need 532686400 bytes plus 4161612 for the bits, 22900
  // below the budget; 5771 x 5771 exceed it.
  return header.CellRecords() * kPerCell + header.CellRecords() / 8 +
         header.LayerRecords() * sizeof(TLayer);
}

namespace Engine {

std::optional<MapError> Load(Game& game, const std::string& path) {
  // Owns the handle until this function returns, because `in` is given only the raw pointer.
  InputFile file;
  std::uint64_t size = 0;
  if (auto error = OpenLevelFile(path, file, size)) return error;
  ByteSource in(file.get(), size);
  return Load(game, in, path);
}

std::optional<MapError> LoadLevel(Game& game, const levels::Level& level, const std::string& name) {
  const std::vector<std::uint8_t> bytes = levels::EncodeLevel(level);
  ByteSource in(bytes);
  return Load(game, in, name);
}

std::optional<MapError> Load(Game& game, ByteSource& in, const std::string& path) {
  LoadedMap map;
  SpawnPoints spawns;
  // The grids and layers are allocated inside this block, so running out of memory becomes an
  // ordinary error while the game still has its old map.
  try {
    if (auto error = ReadMap(in, path, map, spawns)) return error;
  } catch (const std::bad_alloc&) {
    return ProblemIn(path, "not enough memory to load the map");
  }
  // Must run before the moves below, because it is handed the old layer list that they replace. No
  // error is returned after this point, so the map changes as a whole.
  DetachSpritesFromMap(game.sprites, game.layers);
  game.mapw = map.mapw;
  game.maph = map.maph;
  game.layers = std::move(map.layers);
  game.tilegrid = std::move(map.tilegrid);
  game.objectgrid = std::move(map.objectgrid);
  game.spawnpoints = std::move(spawns);
  return std::nullopt;
}

}  // namespace Engine
}  // namespace scamper
