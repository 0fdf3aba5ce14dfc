// The level editor on a 1000 x 1000 level: a flood fill of every cell and its undo, and
// opening and saving the level's text.

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "editor/editor.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace {

using namespace scamper;

constexpr int kSide = 1000;

// A walled level of kSide x kSide cells, empty inside, with a start and an exit.
std::string BigLevelText() {
  std::string text = "# a big level\nmap\n";
  for (int y = 0; y < kSide; ++y) {
    std::string row(kSide, '.');
    if (y == 0 || y == kSide - 1) row.assign(kSide, '#');
    row.front() = row.back() = '#';
    if (y == kSide - 2) {
      row[1] = 'S';
      row[kSide - 2] = 'E';
    }
    text += row + "\n";
  }
  return text;
}

levels::LevelDocument BigDocument() {
  return std::get<levels::LevelDocument>(levels::ReadLevelText(BigLevelText(), "big.txt"));
}

// A fill of the million empty cells inside the walls, then (timed apart) its undo.
void BM_FillMillionCells(benchmark::State& state) {
  editor::Editor editor(BigDocument());
  for (auto _ : state) {
    editor.Fill(1, 1, Tiles::dirt);
    state.PauseTiming();
    editor.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillMillionCells)->Unit(benchmark::kMillisecond);

void BM_UndoFillMillionCells(benchmark::State& state) {
  editor::Editor editor(BigDocument());
  for (auto _ : state) {
    state.PauseTiming();
    editor.Fill(1, 1, Tiles::dirt);
    state.ResumeTiming();
    editor.Undo();
  }
}
BENCHMARK(BM_UndoFillMillionCells)->Unit(benchmark::kMillisecond);

void BM_OpenBigLevel(benchmark::State& state) {
  const std::string text = BigLevelText();
  for (auto _ : state) {
    editor::Editor editor(std::get<levels::LevelDocument>(levels::ReadLevelText(text, "big.txt")));
    benchmark::DoNotOptimize(editor);
  }
}
BENCHMARK(BM_OpenBigLevel)->Unit(benchmark::kMillisecond);

// Saving after an edit of every row, so every row is written from its cells.
void BM_SaveBigLevel(benchmark::State& state) {
  editor::Editor editor(BigDocument());
  editor.Fill(1, 1, Tiles::dirt);
  for (auto _ : state) benchmark::DoNotOptimize(levels::WriteLevelText(editor.Document()));
}
BENCHMARK(BM_SaveBigLevel)->Unit(benchmark::kMillisecond);

}  // namespace
