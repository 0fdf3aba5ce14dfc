#include "render/player_draw.hpp"

#include <array>
#include <cstdlib>

#include "render/canvas.hpp"
#include "render/sheet.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// Base poses indexed by |action|, so a finished player shows the airborne pose.
constexpr std::array<int, 7> kFacingRight = {0, 3, 4, 7, 16, 18, 19};
constexpr std::array<int, 7> kFacingLeft = {8, 11, 12, 15, 17, 20, 21};

constexpr std::array<int, 4> kWalkCycle = {0, 1, 0, 2};
constexpr int kStepsPerWalkPose = 7;
constexpr std::array<int, 3> kSpinCycle = {0, 1, 2};
constexpr int kStepsPerSpinPose = 5;

// Half the sprite's width and its full height: the image sits centred on x, above y.
constexpr float kHalfWidth = 8.0f;
constexpr float kHeight = 16.0f;

}  // namespace

int PlayerCell(const TPlayer& player, std::int64_t clock) {
  const auto& poses = player.dir == 1 ? kFacingRight : kFacingLeft;
  const int cell = poses[std::abs(static_cast<int>(player.action))];
  if (player.action == Action::walking)
    return cell + kWalkCycle[static_cast<std::size_t>(player.time / kStepsPerWalkPose) %
                             kWalkCycle.size()];
  if (player.action == Action::spinning)
    return cell +
           kSpinCycle[static_cast<std::size_t>(clock / kStepsPerSpinPose) % kSpinCycle.size()];
  return cell;
}

void DrawPlayer(Canvas& canvas, const Sheet& gfx16, const TPlayer& player, std::int64_t clock) {
  canvas.DrawCell(gfx16, player.x - kHalfWidth, player.y - kHeight, PlayerCell(player, clock));
}

void DrawPlayers(const Game& game, Canvas& canvas, const Sheet& gfx16) {
  for (const TPlayer& player : game.players) DrawPlayer(canvas, gfx16, player, game.clock);
}

}  // namespace scamper
