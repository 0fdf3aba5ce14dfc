// How long one frame takes to draw through the software canvas, the path of
// screenshots, tests and the map viewer: a whole 800 x 600 frame of a 64 x 40 map.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <variant>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "render/engine_draw.hpp"
#include "render/sheet.hpp"
#include "render/sheet_loader.hpp"
#include "render/software_canvas.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

// Ground along the edges and in ledges, coins and extra lives above them.
std::vector<std::string> Level64x40() {
  std::vector<std::string> rows = test::EnclosedRoom(64, 40);
  for (int y = 8; y < 39; y += 8)
    for (int x = 4 + y % 16; x < 60; x += 16)
      for (int i = 0; i < 8; ++i) {
        rows[y][x + i] = '#';
        rows[y - 2][x + i] = i % 4 == 3 ? 'l' : 'c';
      }
  rows[37][3] = 'S';
  return rows;
}

// A sheet whose cells are half opaque and half see-through, so blending is exercised.
Sheets PatternSheets() {
  Image image;
  image.width = 128;
  image.height = 128;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 2), std::uint8_t(y * 2), 90,
                                           std::uint8_t((x + y) % 3 == 0 ? 0 : 255)});
  auto shared = std::make_shared<const Image>(std::move(image));
  return Sheets{Sheet(shared, 8, 8, kGfx8Cells), Sheet(shared, 16, 16, kGfx16Cells)};
}

void BM_DrawFrame(benchmark::State& state) {
  test::LoadedGame g(Level64x40());
  Game& game = g.game;
  game.gamestate = static_cast<GameState>(state.range(0));
  game.scrollx = 13 * 8 + 3;
  game.scrolly = 9 * 8 + 5;
  for (int i = 0; i < 3; ++i) {
    TPlayer& player = game.players.emplace_back();
    player.x = 200.5f + 12 * i;
    player.y = 140.25f;
  }
  for (int i = 0; i < 10; ++i) TSprite::Create(game, 150 + 6 * i, 130, 2 + i % 6);
  const Sheets sheets = PatternSheets();
  SoftwareCanvas canvas;
  for (auto _ : state) {
    Engine::Draw(game, canvas, sheets);
    benchmark::DoNotOptimize(canvas.image().rgba.data());
  }
}
// Playing (no message) and ready (the longest message).
BENCHMARK(BM_DrawFrame)
    ->Arg(static_cast<int>(GameState::playing))
    ->Arg(static_cast<int>(GameState::ready))
    ->Unit(benchmark::kMicrosecond);

// The frame the window shows first: the built game's level 1 waiting for a
// spawn, drawn with the real sprite sheet (its see-through, opaque and partly
// see-through texels), as the frame measurement's scene.
void BM_DrawGameFrame(benchmark::State& state) {
  auto loaded = LoadSheets(GameFilesIn(SCAMPER_GAME_DIR).sheet);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    state.SkipWithError(error->c_str());
    return;
  }
  const Sheets sheets = std::get<Sheets>(std::move(loaded));
  auto levels = LevelFiles::InFolder(GameFilesIn(SCAMPER_GAME_DIR).maps);
  if (auto* error = std::get_if<std::string>(&levels)) {
    state.SkipWithError(error->c_str());
    return;
  }
  Game game;
  App::NewGame(game);
  for (int pass = 0; pass < 100; ++pass) {
    if (App::RunPass(game, std::get<LevelFiles>(levels), Keys{})) {
      state.SkipWithError("the built levels do not load");
      return;
    }
  }
  SoftwareCanvas canvas;
  for (auto _ : state) {
    Engine::Draw(game, canvas, sheets);
    benchmark::DoNotOptimize(canvas.image().rgba.data());
  }
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scamper
