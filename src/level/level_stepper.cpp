#include "level/level_stepper.hpp"

#include "control/engine_update.hpp"

namespace scamper::solver {
namespace {

std::vector<Pickup> PickupsOf(const TileGrid& objects) {
  std::vector<Pickup> pickups;
  for (int y = 0; y < objects.height(); ++y) {
    for (int x = 0; x < objects.width(); ++x) {
      const TTile* tile = objects.At(x, y);
      if (tile == nullptr) continue;
      const TileKind kind = KindOf(tile->idx);
      if (kind == TileKind::coin || kind == TileKind::life) pickups.push_back({{x, y}, kind});
    }
  }
  return pickups;
}

}  // namespace

LevelStepper::LevelStepper(const Game& level)
    : game_(level), codec_(level), pickups_(PickupsOf(level.objectgrid)) {}

PassResult LevelStepper::Spawn(int checkpoint, KeyChoice keys, std::uint8_t* to) {
  codec_.RestoreWaiting(game_);
  if (checkpoint >= 0) {
    const Cell cell = Checkpoints()[checkpoint];
    game_.objectgrid.At(cell.x, cell.y)->vis = 0;
  }
  Engine::Update(game_, KeysOf(keys));
  if (game_.players.empty()) {
    TakeReachedCheckpoint(checkpoint);
    return {PassEnd::waiting, -1};
  }
  PassResult result = Finish(to);
  result.checkpoint = TakeReachedCheckpoint(checkpoint);
  return result;
}

PassResult LevelStepper::Step(const std::uint8_t* from, KeyChoice keys, std::uint8_t* to) {
  codec_.Restore(from, game_);
  Engine::Update(game_, KeysOf(keys));
  PassResult result = Finish(to);
  result.checkpoint = TakeReachedCheckpoint(-1);
  return result;
}

PassResult LevelStepper::Finish(std::uint8_t* to) {
  const TPlayer& p = game_.players[0];
  PassResult result;
  if (p.action == Action::finished) {
    result.end = PassEnd::exit;
  } else if (p.action == Action::dying) {
    result.end = PassEnd::lifeLost;
  } else {
    codec_.Capture(game_, to);
  }
  TakePickupsMet(result.end == PassEnd::lifeLost);
  return result;
}

// The checkpoint left reached by the pass, other than the one spawned at; every
// checkpoint is put back to not reached for the next pass.
int LevelStepper::TakeReachedCheckpoint(int spawnedAt) {
  int reached = -1;
  const auto& checkpoints = Checkpoints();
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    TTile& tile = *game_.objectgrid.At(checkpoints[i].x, checkpoints[i].y);
    if (tile.vis == 0 && static_cast<int>(i) != spawnedAt) reached = static_cast<int>(i);
    tile.vis = 1;
  }
  return reached;
}

// Coins and lives taken by the pass show in the counters; those tiles are found and
// put back, so that every pass meets the level's pickups as loaded.
void LevelStepper::TakePickupsMet(bool lifeLost) {
  pickupsMet_.clear();
  const int livesIfNoneTaken = kLivesAtNewGame - (lifeLost ? 1 : 0);
  if (game_.coins == 0 && game_.lives == livesIfNoneTaken) return;
  for (std::size_t i = 0; i < pickups_.size(); ++i) {
    TTile& tile = *game_.objectgrid.At(pickups_[i].cell.x, pickups_[i].cell.y);
    if (tile.vis != 0) continue;
    pickupsMet_.push_back(static_cast<int>(i));
    tile.vis = 1;
  }
}

}  // namespace scamper::solver
