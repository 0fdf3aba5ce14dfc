#include "world/map_loader.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "control/camera.hpp"
#include "control/game.hpp"
#include "world/map_reader.hpp"
#include "world/spawn.hpp"

namespace scamper {
namespace {

constexpr int kLayerRecordBytes = 2;
constexpr int kCellRecordMinBytes = 6;  // a cell without an object

// A map read in full, before it replaces the game's.
struct LoadedMap {
  int mapw = 0;
  int maph = 0;
  LayerList layers;
  TileGrid tilegrid;
  TileGrid objectgrid;
};

MapError ProblemIn(const std::string& path, const std::string& problem) {
  return {path + ": " + problem};
}

MapError EarlyEnd() { return {kStreamReadError}; }

// Reads the whole file; a folder or an unreadable entry is an error.
std::optional<MapError> ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    return ProblemIn(path, "is a folder, not a level file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return ProblemIn(path, std::string("cannot open the level file: ") + std::strerror(errno));
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return ProblemIn(path, "cannot read the level file");
  return std::nullopt;
}

class MapParser {
 public:
  MapParser(const std::string& path, std::span<const std::uint8_t> bytes)
      : path_(path), reader_(bytes) {}

  std::optional<MapError> Parse(LoadedMap& map) {
    if (auto error = ReadHeader(map)) return error;
    if (auto error = ReadLayers(map)) return error;
    if (auto error = ReadCells(map)) return error;
    if (Engine::FindStart(map.objectgrid).x == -1) {
      return ProblemIn(path_, "no start tile (tile 0) in the object grid");
    }
    return std::nullopt;
  }

 private:
  std::optional<MapError> ReadHeader(LoadedMap& map) {
    auto width = reader_.ReadInt32();
    auto height = reader_.ReadInt32();
    auto count = reader_.ReadInt32();
    if (!width || !height || !count) return EarlyEnd();
    if (*count < 1) {
      return ProblemIn(path_, "layer count " + std::to_string(*count) + " is below 1");
    }
    if (*width < 1 || *height < 1) {
      return ProblemIn(path_, "map size " + std::to_string(*width) + " x " +
                                  std::to_string(*height) + " has no cells");
    }
    map.mapw = *width;
    map.maph = *height;
    layerCount_ = *count;
    return std::nullopt;
  }

  // Checks the promised records against the bytes left before allocating for them.
  bool Holds(std::int64_t records, int bytesEach) const {
    return records <= static_cast<std::int64_t>(reader_.remaining() / bytesEach);
  }

  std::optional<MapError> ReadLayers(LoadedMap& map) {
    if (!Holds(layerCount_, kLayerRecordBytes)) return EarlyEnd();
    map.layers.reserve(layerCount_);
    for (int i = 0; i < layerCount_; ++i) {
      auto layer = TLayer::Create(map.layers);
      layer->ground = *reader_.ReadByte();
      layer->autoon = *reader_.ReadByte();
    }
    return std::nullopt;
  }

  std::optional<MapError> ReadCells(LoadedMap& map) {
    if (!Holds(std::int64_t{map.mapw} * map.maph, kCellRecordMinBytes)) return EarlyEnd();
    map.tilegrid = TileGrid(map.mapw, map.maph);
    map.objectgrid = TileGrid(map.mapw, map.maph);
    for (int y = 0; y < map.maph; ++y) {
      for (int x = 0; x < map.mapw; ++x) {
        if (auto error = ReadTile(map, map.tilegrid.Place(x, y), x, y, "terrain")) return error;
        auto flag = reader_.ReadByte();
        if (!flag) return EarlyEnd();
        if (*flag == 0) continue;
        if (auto error = ReadTile(map, map.objectgrid.Place(x, y), x, y, "object")) return error;
      }
    }
    return std::nullopt;
  }

  std::optional<MapError> ReadTile(const LoadedMap& map, TTile& tile, int x, int y,
                                   const char* grid) {
    auto number = reader_.ReadByte();
    auto layer = reader_.ReadInt32();
    if (!number || !layer) return EarlyEnd();
    if (*layer < 0 || *layer >= layerCount_) {
      return ProblemIn(path_, "cell [" + std::to_string(x) + ", " + std::to_string(y) +
                                  "]: " + grid + " layer " + std::to_string(*layer) +
                                  " is not one of the layers 0.." +
                                  std::to_string(layerCount_ - 1));
    }
    tile.Set(*number, map.layers[*layer], 0);
    return std::nullopt;
  }

  const std::string& path_;
  MapReader reader_;
  int layerCount_ = 0;
};

}  // namespace

namespace Engine {

std::optional<MapError> Load(Game& game, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (auto error = ReadFileBytes(path, bytes)) return error;
  LoadedMap map;
  if (auto error = MapParser(path, bytes).Parse(map)) return error;

  game.mapw = map.mapw;
  game.maph = map.maph;
  game.layers = std::move(map.layers);
  game.baselayer = game.layers.front();
  game.tilegrid = std::move(map.tilegrid);
  game.objectgrid = std::move(map.objectgrid);
  ScrollToStart(game);
  return std::nullopt;
}

}  // namespace Engine
}  // namespace scamper
