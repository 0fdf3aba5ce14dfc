/*
 * Runs single passes of the game's step on one private game that is reused throughout. Each pass
 * first writes its start into game_, a stored record or the level waiting for a spawn, then steps
 * it and reads the outcome through Finish, which also puts spent tiles back. AllPasses tries the
 * key choices from one start and runs the second half of the step just once for each distinct game
 * the keys produce. Its passes and records stay valid until the next such call.
 */
#include "level/level_stepper.hpp"

#include <algorithm>
#include <array>

#include "control/engine_update.hpp"
#include "player/player.hpp"

namespace scamper::solver {
namespace {

// Collected row by row; Pass::pickupsMet holds indexes into this list.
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

// Compares only what the keys half may have changed, so both sides must come from the same
// prepared start. Without a player, the game state alone decides.
bool LevelStepper::AfterKeys::operator==(const AfterKeys& other) const {
  if (gamestate != other.gamestate || spawned != other.spawned) return false;
  if (!spawned) return true;
  const TPlayer& a = player;
  const TPlayer& b = other.player;
  // A player's `time` is read by the move only while it slides.
  const bool timeCounts = a.action == Action::sliding;
  return a.action == b.action && a.dir == b.dir && a.x == b.x && a.y == b.y && a.vx == b.vx &&
         a.vy == b.vy && a.touching == b.touching && (!timeCounts || a.time == b.time);
}

LevelStepper::LevelStepper(const Game& level)
    : game_(level),
      codec_(level),
      recordSize_(codec_.RecordSize()),
      pickups_(PickupsOf(level.objectgrid)),
      records_(kChoices.size() * recordSize_) {
  // There is at most one entry per choice, so neither vector reallocates while passes are added.
  passes_.reserve(kChoices.size());
  afterKeys_.reserve(kChoices.size());
}

void LevelStepper::PrepareSpawn(int checkpoint) {
  codec_.RestoreWaiting(game_);
  if (checkpoint >= 0) {
    const Cell cell = Checkpoints()[checkpoint];
    // A vis of 0 marks the checkpoint as reached, which makes it the place where the life begins.
    game_.objectgrid.At(cell.x, cell.y)->vis = 0;
  }
}

// `to` is written only when the pass ends in play; otherwise its bytes are left alone.
PassResult LevelStepper::Spawn(int checkpoint, KeyChoice keys, std::uint8_t* to) {
  PrepareSpawn(checkpoint);
  Engine::Update(game_, KeysOf(keys));
  return Finish(to, checkpoint);
}

PassResult LevelStepper::Step(const std::uint8_t* from, KeyChoice keys, std::uint8_t* to) {
  codec_.Restore(from, game_);
  Engine::Update(game_, KeysOf(keys));
  return Finish(to, -1);
}

// Tests the restored position without stepping, so no pickup or checkpoint has to be put back.
bool LevelStepper::Overlaps(const std::uint8_t* record) {
  codec_.Restore(record, game_);
  const TPlayer& p = game_.players[0];
  TouchedCells ignored;
  return Players::Collide(game_, p, p.x, p.y, ignored);
}

LevelStepper::AfterKeys LevelStepper::AfterKeysOf() const {
  AfterKeys after{game_.gamestate, !game_.players.empty(), {}};
  if (after.spawned) after.player = game_.players[0];
  return after;
}

template <typename Prepare>
const std::vector<Pass>& LevelStepper::AllPasses(Prepare prepare, int spawnedAt,
                                                 bool keysOneByOne) {
  passes_.clear();
  afterKeys_.clear();
  std::array<std::size_t, 16> afterOf{};  // per choice: its entry in afterKeys_
  for (KeyChoice keys : kChoices) {
    // The lowest set bit. For keys 6 this is 2, and the rest is 4: if key 2 alone left the same
    // game as no key, 6 acts like 4 and takes its entry without a run. This needs kChoices to list
    // no key, the single keys and the smaller sets first, and keys that act independently of each
    // other.
    const auto first = static_cast<KeyChoice>(keys & -keys);
    if (keysOneByOne && first != keys && afterOf[first] == afterOf[kNoKey]) {
      afterOf[keys] = afterOf[keys & ~first];
      continue;
    }
    prepare();
    Engine::BeginStep(game_, KeysOf(keys));
    const AfterKeys after = AfterKeysOf();
    const auto known = std::find(afterKeys_.begin(), afterKeys_.end(), after);
    afterOf[keys] = static_cast<std::size_t>(known - afterKeys_.begin());
    // The rest of the step reads no keys, so an equal game would end equally. The choice gets no
    // Pass of its own, and the first choice stands for it.
    if (known != afterKeys_.end()) {
      TakeReachedCheckpoint(spawnedAt);  // the prepared game is put back as loaded
      continue;
    }
    afterKeys_.push_back(after);
    Engine::EndStep(game_);
    Pass& pass = passes_.emplace_back();
    pass.keys = keys;
    // Record i belongs to passes_[i]: with 22-byte records, the second pass writes from byte 22.
    pass.result = Finish(&records_[(passes_.size() - 1) * recordSize_], spawnedAt);
    // Copied, because the next Finish clears pickupsMet_.
    pass.pickupsMet = pickupsMet_;
  }
  return passes_;
}

const std::vector<Pass>& LevelStepper::SpawnAll(int checkpoint) {
  return AllPasses([&] { PrepareSpawn(checkpoint); }, checkpoint, false);
}

const std::vector<Pass>& LevelStepper::StepAll(const std::uint8_t* from) {
  return AllPasses([&] { codec_.Restore(from, game_); }, -1, true);
}

// Both tile sweeps run however the pass ended; skipping one would let spent tiles leak into the
// next pass.
PassResult LevelStepper::Finish(std::uint8_t* to, int spawnedAt) {
  PassResult result;
  if (game_.players.empty()) {
    result.end = PassEnd::waiting;
  } else if (const TPlayer& p = game_.players[0]; p.action == Action::finished) {
    result.end = PassEnd::exit;
  } else if (p.action == Action::dying) {
    result.end = PassEnd::lifeLost;
  } else {
    codec_.Capture(game_, to);
  }
  TakePickupsMet(result.end == PassEnd::lifeLost, pickupsMet_);
  result.checkpoint = TakeReachedCheckpoint(spawnedAt);
  return result;
}

// The checkpoint left reached by the pass, other than the one spawned at; every
// checkpoint is put back to not reached for the next pass.
int LevelStepper::TakeReachedCheckpoint(int spawnedAt) {
  int reached = -1;
  const auto& checkpoints = Checkpoints();
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    TTile& tile = *game_.objectgrid.At(checkpoints[i].x, checkpoints[i].y);
    // If several were reached in one pass, the last in list order is returned. The one spawned at
    // is not reported, but is still reset.
    if (tile.vis == 0 && static_cast<int>(i) != spawnedAt) reached = static_cast<int>(i);
    tile.vis = 1;
  }
  return reached;
}

// Coins and lives taken by the pass show in the counters; those tiles are found and
// put back, so that every pass meets the level's pickups as loaded.
void LevelStepper::TakePickupsMet(bool lifeLost, std::vector<int>& met) {
  met.clear();
  // A pass that loses a life and takes one ends with kLivesAtNewGame, one more than expected here,
  // so the pickup is still noticed.
  const int livesIfNoneTaken = kLivesAtNewGame - (lifeLost ? 1 : 0);
  // Each pass starts from 0 coins and kLivesAtNewGame lives, so unchanged counters spare the walk
  // over the pickups.
  if (game_.coins == 0 && game_.lives == livesIfNoneTaken) return;
  for (std::size_t i = 0; i < pickups_.size(); ++i) {
    TTile& tile = *game_.objectgrid.At(pickups_[i].cell.x, pickups_[i].cell.y);
    if (tile.vis != 0) continue;
    met.push_back(static_cast<int>(i));
    tile.vis = 1;
  }
}

}  // namespace scamper::solver
