// The level editor on a 1000 x 1000 level: a flood fill of every cell and its undo,
// opening and saving the level's text, moving a region; painting a kind of cell the
// legend lacks on levels of growing size; and how soon the deep check the editor runs
// after every edit, and the solver's solve, stop once cancelled.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <variant>

#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "editor/solver_run.hpp"
#include "level/level_files.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace {

using namespace scamper;

constexpr int kSide = 1000;

// A walled level of side x side cells, empty inside, with a start and an exit.
std::string BigLevelText(int side = kSide) {
  std::string text = "# a big level\nmap\n";
  for (int y = 0; y < side; ++y) {
    std::string row(side, '.');
    if (y == 0 || y == side - 1) row.assign(side, '#');
    row.front() = row.back() = '#';
    if (y == side - 2) {
      row[1] = 'S';
      row[side - 2] = 'E';
    }
    text += row + "\n";
  }
  return text;
}

levels::LevelDocument BigDocument(int side = kSide) {
  return std::get<levels::LevelDocument>(levels::ReadLevelText(BigLevelText(side), "big.txt"));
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

// A kind of cell the legend lacks (a gate on layer 0): a new legend entry, whatever the
// map's size.
void BM_PaintNewKindOfCell(benchmark::State& state) {
  editor::Editor editor(BigDocument(static_cast<int>(state.range(0))));
  const int gate = TileByWord("gate-red").value();
  for (auto _ : state) {
    editor.Paint(2, 2, gate);
    state.PauseTiming();
    editor.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaintNewKindOfCell)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Half the level (1000 x 499 cells, walls, start and exit among them) moved down a row.
void BM_MoveHalfTheLevel(benchmark::State& state) {
  editor::Editor editor(BigDocument());
  for (auto _ : state) {
    editor.MoveRegion({0, 500, kSide - 1, kSide - 2}, 0, 1);
    state.PauseTiming();
    editor.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveHalfTheLevel)->Unit(benchmark::kMillisecond);

// A playable room of kSide x kSide cells, empty inside: the start on the floor at the
// left, the exit at the right.
levels::LevelDocument BigRoom() {
  std::string text = "layer 0\nmap\n";
  for (int y = 0; y < kSide; ++y) {
    std::string row(kSide, '.');
    if (y == 0 || y == kSide - 1) row.assign(kSide, '#');
    row.front() = row.back() = '#';
    if (y == kSide - 3) row[2] = 'S';
    if (y == kSide - 2) row[kSide - 3] = 'E';
    text += row + "\n";
  }
  return std::get<levels::LevelDocument>(levels::ReadLevelText(text, "room.txt"));
}

// A shipped level's text, by its file's name.
levels::LevelDocument ShippedLevel(const std::string& name) {
  auto loaded = levels::LoadLevelFile(std::string(LEVEL_SOURCES_DIR) + "/" + name);
  return *std::get<levels::LoadedLevel>(std::move(loaded)).document;
}

// Starts `work` on a thread of its own, sets its cancel flag `wait` into its run, and
// times each iteration from the cancel to its return: what a new edit waits for.
template <typename Work>
void TimeTheCancel(benchmark::State& state, std::chrono::milliseconds wait, Work work) {
  for (auto _ : state) {
    std::atomic<bool> cancel = false;
    std::thread running([&] { work(cancel); });
    std::this_thread::sleep_for(wait);
    const auto begin = std::chrono::steady_clock::now();
    cancel = true;
    running.join();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
}

// The deep check cancelled state.range(1) milliseconds into its run on the big room
// (range 0 = 0: its search fills the editor's 2 million states) or on level 08, whose
// search holds a million (range 0 = 1).
void BM_DeepCheckCancel(benchmark::State& state) {
  const levels::LevelDocument document =
      state.range(0) == 1 ? ShippedLevel("08-switches.txt") : BigRoom();
  TimeTheCancel(state, std::chrono::milliseconds(state.range(1)),
                [&](const std::atomic<bool>& cancel) {
                  benchmark::DoNotOptimize(editor::DeepCheckFindings(document, cancel));
                });
}
BENCHMARK(BM_DeepCheckCancel)
    ->ArgsProduct({{0, 1}, {5, 50, 300, 1000, 2000, 2500}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The solver's solve (F7) of level 18, the longest to solve (about 2 s), cancelled
// state.range(0) milliseconds into its run: what Escape or an edit waits for.
void BM_SolveCancel(benchmark::State& state) {
  const levels::LevelDocument document = ShippedLevel("18-the-summit.txt");
  TimeTheCancel(state, std::chrono::milliseconds(state.range(0)),
                [&](const std::atomic<bool>& cancel) {
                  benchmark::DoNotOptimize(editor::SolveDocument(document, cancel));
                });
}
BENCHMARK(BM_SolveCancel)
    ->Arg(5)
    ->Arg(200)
    ->Arg(600)
    ->Arg(1000)
    ->Arg(1500)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
