#include "platform/web/editor_play_test.hpp"

#include <memory>
#include <utility>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "editor/play_test.hpp"
#include "level/level_files.hpp"
#include "platform/tick_timer.hpp"
#include "platform/web/live_game.hpp"
#include "world/game.hpp"
#include "world/map_loader.hpp"

namespace scamper {

levels::Level PlayTestLevel(const levels::LevelDocument& document,
                            std::optional<levels::CellPosition> start) {
  levels::Level level = levels::LevelOf(document);
  if (start && level.Contains(start->x, start->y)) editor::MoveStartTo(level, *start);
  return level;
}

std::optional<std::string> FirstErrorOf(const levels::LoadedLevel& loaded) {
  for (const levels::Finding& finding : levels::CheckLevel(loaded.level)) {
    if (finding.severity == Severity::error) return levels::FormatFinding(loaded, finding);
  }
  return std::nullopt;
}

std::optional<std::string> StartPlayTest(const levels::LevelDocument& document,
                                         const std::string& name,
                                         std::optional<levels::CellPosition> start,
                                         const Sheets& sheets) {
  const levels::LoadedLevel loaded{PlayTestLevel(document, start), name, document};
  if (auto error = FirstErrorOf(loaded)) return error;
  auto levelsToPlay = std::make_unique<LevelsInMemory>(name, loaded.level);
  Game probe;
  if (auto refused = levelsToPlay->Load(probe, 0)) return FormatMapError(*refused);
  LiveGame::Start(
      std::make_unique<LiveGame>(std::move(levelsToPlay), sheets, TickTimer(kPassesPerSecond)));
  return std::nullopt;
}

}  // namespace scamper
