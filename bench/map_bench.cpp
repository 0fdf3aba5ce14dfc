// Big maps: how long a 4096 x 4096 map takes to load from disk into fresh memory,
// how much memory it peaks at per cell, and what a spawn on it costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "control/camera.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"
#include "world/map_loader.hpp"

namespace scamper {
namespace {

// Writes a side x side map straight to disk, a row at a time: solid walls and floor,
// open air inside, a coin in every 5th cell, the start near the bottom right.
std::string WriteBigMap(const test::TempDir& dir, int side) {
  const std::string path = (dir.path() / "big.dat").string();
  std::ofstream out(path, std::ios::binary);
  test::Bytes bytes;
  test::PutInt32(bytes, side);
  test::PutInt32(bytes, side);
  test::PutInt32(bytes, 2);
  bytes.insert(bytes.end(), {0, 0, 0, 1});
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool wall = x == 0 || y == 0 || x == side - 1 || y == side - 1;
      if (x == side - 10 && y == side - 4) {
        test::PutCellWithObject(bytes, Tiles::openAir, 0, Tiles::start, 0);
      } else if (!wall && (x + y) % 5 == 0) {
        test::PutCellWithObject(bytes, Tiles::openAir, 0, Tiles::coin, 1);
      } else {
        test::PutCell(bytes, wall ? Tiles::dirt : Tiles::openAir, 0);
      }
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    bytes.clear();
  }
  return path;
}

// The process's resident memory now and at its peak, in bytes.
long long StatusBytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long long kb = 0;
  const std::string prefix = std::string(field) + ":";
  while (std::fgets(line, sizeof line, status))
    if (std::string(line).rfind(prefix, 0) == 0) std::sscanf(line + prefix.size(), "%lld", &kb);
  std::fclose(status);
  return kb * 1024;
}

// Every iteration loads into a new Game, which gets fresh pages from the system: a
// map this large never comes from the allocator's cache.
void BM_LoadBigMap(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  test::TempDir dir;
  const std::string path = WriteBigMap(dir, side);
  const long long before = StatusBytes("VmRSS");
  for (auto _ : state) {
    Game game;
    if (Engine::Load(game, path)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(game.tilegrid.At(side / 2, side / 2));
  }
  const double cells = static_cast<double>(side) * side;
  state.counters["peak_bytes_per_cell"] =
      static_cast<double>(StatusBytes("VmHWM") - before) / cells;
  state.counters["cells_per_s"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadBigMap)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a spawn asks of the map: the spawn cell, and the camera brought to it.
void BM_SpawnOnBigMap(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  test::TempDir dir;
  Game game;
  if (Engine::Load(game, WriteBigMap(dir, side))) state.SkipWithError("load failed");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Engine::FindStart(game));
    Engine::ScrollToStart(game);
  }
}
BENCHMARK(BM_SpawnOnBigMap)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scamper
