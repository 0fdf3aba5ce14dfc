// How long the world step and a map load take. The step has 20 ms per pass;
// it should stay in the microseconds even with a long game's worth of effects.

#include <benchmark/benchmark.h>

#include "control/engine_update.hpp"
#include "support/test_map.hpp"
#include "world/map_loader.hpp"

namespace scamper {
namespace {

// A wide room with a floor and a few pillars to turn at, 200 x 40 cells.
std::vector<std::string> BigRoom() {
  std::vector<std::string> rows = test::EnclosedRoom(200, 40);
  for (int x = 20; x < 200; x += 30) rows[37][x] = rows[38][x] = '#';
  for (int x = 5; x < 195; x += 3) rows[36][x] = 'c';
  rows[35][3] = 'S';
  return rows;
}

void BM_WorldStep(benchmark::State& state) {
  test::LoadedGame g(BigRoom());
  Engine::Update(g.game, Keys{.right = true});
  // A long game leaves many finished effects in the list.
  for (int i = 0; i < state.range(0); ++i) TSprite::Create(g.game, 0, 0, 2);
  int pass = 0;
  for (auto _ : state) {
    Engine::Update(g.game, Keys{.up = (++pass % 45) == 0});
  }
}
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(10000);

void BM_LoadMap(benchmark::State& state) {
  const LevelsInMemory level("big.dat", test::TestLevel(BigRoom()));
  Game game;
  for (auto _ : state) {
    if (level.Load(game, 0)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadMap);

}  // namespace
}  // namespace scamper
