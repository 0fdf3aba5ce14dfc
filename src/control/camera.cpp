#include "control/camera.hpp"

#include <algorithm>

#include "world/game.hpp"

namespace scamper::Engine {
namespace {

// How far a float distance beyond the box moves the camera: whole pixels only.
int WholePixels(float distance) { return static_cast<int>(distance); }

}  // namespace

void ScrollMap(Game& game, int dx, int dy) {
  game.scrollx = std::max(0, game.scrollx + dx);
  game.scrolly = std::max(0, game.scrolly + dy);
  // The far limit comes last and wins, so a map smaller than the view sits
  // against the view's right or bottom edge.
  game.scrollx = std::min(game.mapw * kCellSize - kViewWidth, game.scrollx);
  game.scrolly = std::min(game.maph * kCellSize - kViewHeight, game.scrolly);
}

void ScrollToStart(Game& game) {
  const Cell spawn = FindStart(game);
  const int cx = kCellSize * spawn.x;
  const int cy = kCellSize * spawn.y;
  ScrollMap(game, std::max(0, cx - game.scrollx - kFollowRight),
            std::max(0, cy - game.scrolly - kFollowBottom));
  ScrollMap(game, std::min(0, cx - game.scrollx - kFollowLeft),
            std::min(0, cy - game.scrolly - kFollowTop));
}

void FollowPlayer(Game& game) {
  const TPlayer& p = *game.Controlled();
  ScrollMap(game,
            WholePixels(std::max(
                0.0f, p.x - static_cast<float>(game.scrollx) - static_cast<float>(kFollowRight))),
            WholePixels(std::max(
                0.0f, p.y - static_cast<float>(game.scrolly) - static_cast<float>(kFollowBottom))));
  ScrollMap(game,
            WholePixels(std::min(
                0.0f, p.x - static_cast<float>(game.scrollx) - static_cast<float>(kFollowLeft))),
            WholePixels(std::min(
                0.0f, p.y - static_cast<float>(game.scrolly) - static_cast<float>(kFollowTop))));
}

}  // namespace scamper::Engine
