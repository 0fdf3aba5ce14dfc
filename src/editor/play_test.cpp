/*
 * Plays an edited level as a live game and turns the keys played into a solution file. Start
 * converts the document to a grid, moves the start if a cell was picked, and loads a game from it.
 * Pass then advances that game while recording keys, presses and a lost life. SaveSolution judges
 * those records through WhyNoSolution before it touches the disk.
 */
#include "editor/play_test.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "level/level_trial.hpp"
#include "world/output_file.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::editor {
namespace {

bool IsStart(const levels::Cell& cell) {
  return cell.HasObject() && cell.object.tile == Tiles::start;
}

// With y at 2 * kCellSize, a player standing on row 2, the subtraction gives row 1, where the feet
// are; without it the floor's row would come out.
levels::CellPosition CellOf(const TPlayer& player) {
  // x is the player's middle, y the row just below the feet.
  return {static_cast<int>(player.x) / kCellSize, (static_cast<int>(player.y) - 1) / kCellSize};
}

}  // namespace

void MoveStartTo(levels::Level& level, levels::CellPosition cell) {
  // Old starts go first, so one is left even when `cell` already held it.
  for (levels::Cell& each : level.cells)
    if (IsStart(each)) {
      each.objectFlag = 0;
      each.object = levels::TilePart{};
    }
  levels::Cell& start = level.At(cell.x, cell.y);
  start.objectFlag = 1;
  start.object = levels::TilePart{static_cast<std::uint8_t>(Tiles::start), 0};
}

std::variant<PlayTest, std::string> PlayTest::Start(const levels::LevelDocument& document,
                                                    std::optional<levels::CellPosition> from) {
  levels::Level level = levels::LevelOf(document);
  if (from) {
    // Checked here because MoveStartTo indexes the level without a check of its own.
    if (!level.Contains(from->x, from->y))
      return "cell [" + std::to_string(from->x) + ", " + std::to_string(from->y) +
             "] is outside the map";
    MoveStartTo(level, *from);
  } else if (!levels::FindStartCell(level)) {
    return std::string("the level has no start tile to play it from");
  }
  auto game = levels::NewGameOn(level, "the level being edited");
  if (auto* problem = std::get_if<std::string>(&game)) return std::move(*problem);
  // Picking a cell, even the one that holds the level's own start, makes `!from` false, and
  // WhyNoSolution then rejects the run.
  return PlayTest(std::move(std::get<Game>(game)), !from);
}

// start_ is copied before game_ takes the value by move; this relies on start_ being declared
// ahead of game_.
PlayTest::PlayTest(Game start, bool fromLevelStart)
    : start_(start), game_(std::move(start)), fromLevelStart_(fromLevelStart) {}

bool PlayTest::Cleared() const {
  return game_.gamestate == GameState::cleared || game_.gamestate == GameState::won;
}

void PlayTest::Pass(const Keys& keys) {
  if (Cleared()) return;
  ++passes_;
  script_ += writer_.Pass(keys);
  // The run ends at the exit, before a pass could ask for another level.
  const LevelsInMemory noFurtherLevels;
  const int lives = game_.lives;
  App::RunPass(game_, noFurtherLevels, keys);
  // Compared across a single pass and never reset, so an extra life gained later does not hide the
  // loss.
  if (game_.lives < lives) lifeLost_ = true;
  // Pinned where the key took the player: the key that spawns it, to the spawn cell.
  if (AnyArrow(keys)) {
    const TPlayer* player = game_.Controlled();
    presses_.push_back({passes_, keys, player ? CellOf(*player) : levels::CellPosition{}});
  }
}

std::string PlayTest::KeyScriptText() const {
  // End is called on a copy, so writer_ and script_ stay as they were and the run can go on after
  // its text is read.
  KeyScriptWriter rest = writer_;
  return script_ + rest.End(false);
}

std::string SolutionPathOf(const std::string& levelPath) {
  const std::filesystem::path level(levelPath);
  // stem() drops just the last extension, so "a.b.txt" gives "a.b.keys".
  return (level.parent_path() / "solutions" / level.stem()).string() + ".keys";
}

std::optional<std::string> WhyNoSolution(const PlayTest& run) {
  if (!run.FromLevelStart()) return std::string("the run did not start at the level's start");
  if (!run.Cleared()) return std::string("the run did not reach the exit");
  if (run.LifeLost()) return std::string("a life was lost in the run");
  return std::nullopt;
}

std::string SolutionText(const PlayTest& run, const std::string& levelPath) {
  return "# " + std::filesystem::path(levelPath).stem().string() + ": played in the editor, " +
         std::to_string(run.Passes()) + " passes\n" + run.KeyScriptText();
}

std::optional<std::string> SaveSolution(const PlayTest& run, const std::string& levelPath) {
  if (auto reason = WhyNoSolution(run)) return reason;
  const std::string path = SolutionPathOf(levelPath);
  std::error_code error;
  // A directory that already exists is no error here.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return path + ": " + error.message();
  if (auto reason = WriteFileReplacing(path, SolutionText(run, levelPath)))
    return path + ": " + *reason;
  return std::nullopt;
}

}  // namespace scamper::editor
