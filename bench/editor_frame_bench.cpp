// One frame of the editor's window on a 1000 x 1000 level, drawn by the software canvas
// into an 800 x 600 picture: at 1x the view shows the most cells (75 x 73), at 4x the fewest.

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "app/game_files.hpp"
#include "level/level_text_reader.hpp"
#include "platform/editor/editor_drawing.hpp"
#include "platform/editor/editor_input.hpp"
#include "platform/editor/editor_screen.hpp"
#include "render/sheet_loader.hpp"
#include "render/software_canvas.hpp"

namespace {

using namespace scamper;

constexpr int kSide = 1000;

// A walled level of kSide x kSide cells, with ground, coins and spikes scattered inside.
std::string BigLevelText() {
  std::string text = "# a big level\nmap\n";
  for (int y = 0; y < kSide; ++y) {
    std::string row(kSide, '.');
    for (int x = 0; x < kSide; ++x) {
      if (y % 7 == 6 && x % 11 < 8) row[x] = '=';
      if (y % 7 == 5 && x % 13 == 3) row[x] = 'o';
      if (y % 7 == 5 && x % 17 == 9) row[x] = '^';
    }
    if (y == 0 || y == kSide - 1) row.assign(kSide, '#');
    row.front() = row.back() = '#';
    if (y == 2) {
      row[1] = 'S';
      row[kSide - 2] = 'E';
    }
    text += row + "\n";
  }
  return text;
}

void BM_EditorFrame(benchmark::State& state) {
  auto loaded = LoadSheets(GameFilesIn(SCAMPER_GAME_DIR).sheet);
  if (auto* problem = std::get_if<std::string>(&loaded)) {
    state.SkipWithError(problem->c_str());
    return;
  }
  const Sheets sheets = std::get<Sheets>(std::move(loaded));
  auto document = std::get<levels::LevelDocument>(levels::ReadLevelText(BigLevelText(), "big.txt"));
  editwin::EditorScreen screen(editor::Editor(std::move(document)), "big.txt");
  // Zoom out to the wanted zoom, pointing into the middle of the map.
  for (int zoom = 2; zoom > state.range(0); zoom /= 2) screen.KeyDown('-', {});
  for (int zoom = 2; zoom < state.range(0); zoom *= 2) screen.KeyDown('=', {});
  for (int i = 0; i < 40; ++i) screen.KeyDown(editwin::kKeyDown, {});
  screen.PointerMoved(300, 300);
  SoftwareCanvas canvas;
  std::int64_t clock = 0;
  for (auto _ : state) {
    editwin::DrawEditor(canvas, screen, sheets, clock++);
    benchmark::DoNotOptimize(canvas.image().rgba.data());
  }
}
BENCHMARK(BM_EditorFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
