// Drawing after a long session: finished effects leave the list, so a frame drawn
// after a million effects costs what one drawn after a hundred does. Compare
// BM_DrawAfterEffects/100 with BM_DrawAfterEffects/1000000.

#include <benchmark/benchmark.h>

#include <memory>

#include "control/engine_update.hpp"
#include "render/engine_draw.hpp"
#include "render/sheet.hpp"
#include "render/software_canvas.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

Sheets PlainSheets() {
  Image image;
  image.width = 128;
  image.height = 128;
  image.rgba.assign(128 * 128 * 4, 200);
  auto shared = std::make_shared<const Image>(std::move(image));
  return Sheets{Sheet(shared, 8, 8, kGfx8Cells), Sheet(shared, 16, 16, kGfx16Cells)};
}

void BM_DrawAfterEffects(benchmark::State& state) {
  std::vector<std::string> rows = test::EnclosedRoom(40, 20);
  rows[10][5] = 'S';
  test::LoadedGame g(rows);
  Game& game = g.game;
  // Effects made one a step, as a busy player makes them, each step running the rules.
  for (long long i = 0; i < state.range(0); ++i) {
    TSprite::Create(game, 40 + static_cast<int>(i % 100), 60,
                    Tiles::dust + static_cast<int>(i % 6));
    Engine::Update(game, Keys{});
  }
  const Sheets sheets = PlainSheets();
  SoftwareCanvas canvas;
  for (auto _ : state) {
    Engine::Draw(game, canvas, sheets);
    benchmark::DoNotOptimize(canvas.image().rgba.data());
  }
  state.counters["sprites_left"] = static_cast<double>(game.sprites.size());
}
BENCHMARK(BM_DrawAfterEffects)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scamper
