/*
 * Keeps the message texts and positions in constant tables, picks a table by game state, and turns
 * a line into the pixel rectangle its text covers.
 */
#include "world/state_messages.hpp"

namespace scamper {
namespace {

constexpr MessageLine kReadyLines[] = {{"press UP to scroll", 29, 44},
                                       {"to spawn point", 45, 60},
                                       {"press LEFT or RIGHT", 24, 80},
                                       {"to spawn", 68, 96}};
constexpr MessageLine kClearedLines[] = {{"press LEFT or RIGHT", 24, 62},
                                         {"to go to next level", 24, 78}};
constexpr MessageLine kGameOverLines[] = {{"GAME OVER", 63, 60}, {"press UP to restart", 24, 80}};
constexpr MessageLine kWonLines[] = {{"YOU WON!", 68, 60}, {"press ESC to quit", 34, 80}};

}  // namespace

// The spans view arrays with static lifetime, so they stay valid after the call.
std::span<const MessageLine> MessageLines(GameState state) {
  switch (state) {
    case GameState::ready:
      return kReadyLines;
    case GameState::cleared:
      return kClearedLines;
    case GameState::gameover:
      return kGameOverLines;
    case GameState::won:
      return kWonLines;
    default:
      return {};
  }
}

// size() counts bytes, which match characters while the texts are ASCII: "GAME OVER" gives 9 * 8 =
// 72 px by 16 px at (63, 60).
CanvasRect RectOf(const MessageLine& line) {
  return {static_cast<int>(line.x), static_cast<int>(line.y),
          static_cast<int>(line.text.size()) * kTextCellWidth, kTextCellHeight};
}

}  // namespace scamper
