/*
 * Prepares the level for a test run, records the run pass by pass and measures how freely its keys
 * could be timed. TestRunRecorder gathers the key script and the marks together, and
 * MeasureKeyWindows later replays that script on a new game to fill in the marks' windows.
 */
#include "platform/editor/play_test.hpp"

#include <filesystem>

#include "app/key_script.hpp"
#include "level/level_trial.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::editwin {

levels::Level TestLevelOf(const levels::LevelDocument& document,
                          std::optional<levels::CellPosition> from) {
  levels::Level level = levels::LevelOf(document);
  // A cell outside the level is treated like none given: the run begins at the level's own start.
  if (!from || !level.Contains(from->x, from->y)) return level;
  // The old starts go before the new one is placed; the other way round, this loop would wipe the
  // new start too.
  for (levels::Cell& cell : level.cells)
    if (cell.HasObject() && cell.object.tile == Tiles::start) {
      cell.objectFlag = 0;
      cell.object = {};
    }
  // Whatever object the cell held is replaced, in this copy of the level and not in the document.
  levels::Cell& start = level.At(from->x, from->y);
  start.objectFlag = 1;
  start.object = {Tiles::start, 0};
  return level;
}

// For example, levels/cave.txt gives levels/solutions/cave.keys.
std::string SolutionPathOf(const std::string& levelPath) {
  const std::filesystem::path level(levelPath);
  return (level.parent_path() / "solutions" / level.stem()).string() + ".keys";
}

void TestRunRecorder::Pass(const Keys& keys, const Game& game) {
  if (done_) return;
  // Counted before the mark is made, so the first pass is number 1.
  ++run_.passes;
  run_.script += writer_.Pass(keys);
  if (keys.up || keys.down || keys.left || keys.right) {
    KeyMark mark{run_.passes, keys, {}, 0};
    if (const TPlayer* player = game.Controlled())
      mark.cell = {static_cast<int>(player->x) / kCellSize,
                   (static_cast<int>(player->y) - kCellSize) / kCellSize};  // its middle
    run_.marks.push_back(mark);
  }
  // Checked after every recorded pass and never reset, so a life won back later does not hide the
  // loss.
  if (game.lives < kLivesAtNewGame) run_.lifeLost = true;
  if (game.gamestate == GameState::won || game.gamestate == GameState::cleared) {
    run_.reachedExit = true;
    // Set at the end, so the pass that reaches the exit is still counted and written to the
    // script.
    done_ = true;
  }
}

TestRun TestRunRecorder::Finish() {
  run_.script += writer_.End(false);
  return std::move(run_);
}

// The level must be the one the run was played on, as the script is replayed from its start. The
// marks are written last, so a failure leaves them untouched.
std::optional<std::string> MeasureKeyWindows(const levels::Level& level, TestRun& run) {
  if (!run.reachedExit || run.lifeLost) return "the exit was not reached with every life kept";
  auto start = levels::NewGameOn(level, "test run");
  if (auto* problem = std::get_if<std::string>(&start)) return *problem;
  auto script = ParseKeyScript(run.script, "test run");
  if (auto* problem = std::get_if<Diagnostic>(&script)) return problem->message;
  auto windows =
      levels::MeasureWindows(std::get<Game>(start), TimelineOf(std::get<KeyScript>(script)));
  if (auto* problem = std::get_if<std::string>(&windows)) return *problem;
  const auto& keys = std::get<levels::LevelWindows>(windows).keys;
  // Windows and marks are paired by position; marks beyond the measured keys keep 0.
  for (std::size_t i = 0; i < keys.size() && i < run.marks.size(); ++i)
    run.marks[i].window = keys[i].Size();
  return std::nullopt;
}

}  // namespace scamper::editwin
