// The deep check of every shipped level: the seconds it takes, the states it explores and
// how many per second, and the memory its search holds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "level/deep_check.hpp"
#include "level/level_files.hpp"
#include "level/level_trial.hpp"

namespace {

using namespace scamper;
namespace fs = std::filesystem;

// A level's text: its name starts with the two digits that place it in the campaign.
bool IsLevelText(const fs::path& path) {
  const std::string name = path.filename().string();
  return path.extension() == ".txt" && name.size() > 2 && std::isdigit(name[0]) != 0 &&
         std::isdigit(name[1]) != 0;
}

Game LevelGame(const std::string& path) {
  const auto loaded = levels::LoadLevelFile(path);
  return std::get<Game>(levels::NewGameOn(std::get<levels::LoadedLevel>(loaded).level, path));
}

void BM_DeepCheck(benchmark::State& state, const std::string& path) {
  const Game level = LevelGame(path);
  solver::SearchFigures figures;
  for (auto _ : state) {
    const solver::DeepCheckResult result = solver::DeepCheck(level);
    figures = result.figures;
    benchmark::DoNotOptimize(result.findings.data());
  }
  state.counters["states"] = static_cast<double>(figures.states);
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(figures.states),
                                                  benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(figures.bytes) / 1e6;
}

// One benchmark per shipped level, in the game's order.
const bool kRegistered = [] {
  std::vector<fs::path> levels;
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (IsLevelText(entry.path())) levels.push_back(entry.path());
  std::sort(levels.begin(), levels.end());
  for (const fs::path& level : levels) {
    benchmark::RegisterBenchmark(("BM_DeepCheck/" + level.stem().string()).c_str(), BM_DeepCheck,
                                 level.string())
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
