// soak MAPS_FOLDER [PASSES]
//
// A long session of random key scripts over every level in MAPS_FOLDER, run
// through the main loop's own pass (App::RunPass). The levels take turns in
// stretches of a few thousand passes, within one game that never ends: a new
// game would empty the effects and hide memory that grows with the session.
// After every pass every player must be inside its map (the map's edges hold
// the player in, so nobody leaves even an open map). Peak resident memory
// after all passes may be at most 1.2 times that after the first 100,000.
// Built with the sanitizers, a report of theirs ends the run as well.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <variant>

#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "world/game.hpp"
#include "world/tile_grid.hpp"

// A small quarantine keeps freed blocks from looking like growth when this runs under
// AddressSanitizer; use-after-free is still caught within it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

namespace scamper {
namespace {

constexpr long long kDefaultPasses = 1'000'000;
constexpr long long kStretchPasses = 4'000;         // passes on one level before the next
constexpr long long kMemoryBaselinePass = 100'000;  // peak memory is compared with this pass
constexpr double kMemoryGrowthAllowed = 1.2;
constexpr int kSessionLives = 1'000'000;  // the game never ends in game over
constexpr std::uint64_t kSeed = 20261216;

// Peak resident memory of this process so far, in kB.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:" && status >> value) return value;
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// A key script drawn at random: a line of keys, then idle passes, as people
// write them ("UR", ".*12"); Up and turns are common, so effects are made often.
class RandomScript {
 public:
  explicit RandomScript(std::uint64_t seed) : random_(seed) {}

  Keys Next() {
    if (idle_ > 0) {
      --idle_;
      return {};
    }
    idle_ = static_cast<int>(random_() % 8);
    const auto bits = random_();
    return Keys{.up = (bits & 3) != 0,
                .down = (bits & 28) == 0,
                .left = (bits & 224) == 0,
                .right = (bits & 1792) == 0};
  }

 private:
  std::mt19937_64 random_;
  int idle_ = 0;
};

// Whether every player is inside the map's pixels, allowing the half a cell a
// probe may reach past an edge (cell 0 covers pixels -7..7).
bool PlayersInside(const Game& game, std::string& problem) {
  const float right = static_cast<float>(game.mapw * kCellSize + kCellSize);
  const float bottom = static_cast<float>(game.maph * kCellSize + kCellSize);
  const float margin = -static_cast<float>(kCellSize);
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TPlayer& p = game.players[i];
    if (std::isfinite(p.x) && std::isfinite(p.y) && p.x >= margin && p.x <= right &&
        p.y >= margin && p.y <= bottom) {
      continue;
    }
    problem = "player " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " +
              std::to_string(p.y) + ") has left the " + std::to_string(game.mapw) + " x " +
              std::to_string(game.maph) + " map";
    return false;
  }
  return true;
}

// Puts the game at the start of level `index` as the main loop does after a cleared level.
void GoToLevel(Game& game, int index) {
  game.level = index;
  game.gamestate = GameState::nextlevel;
  game.lives = kSessionLives;
}

int Soak(const std::string& mapsFolder, long long passes) {
  auto listed = LevelFiles::InFolder(mapsFolder);
  if (auto* problem = std::get_if<std::string>(&listed)) {
    std::fprintf(stderr, "soak: %s\n", problem->c_str());
    return 1;
  }
  const LevelFiles& levels = std::get<LevelFiles>(listed);
  Game game;
  RandomScript script(kSeed);
  long baselineKb = -1;
  for (long long pass = 1; pass <= passes; ++pass) {
    if ((pass - 1) % kStretchPasses == 0) {
      GoToLevel(game, static_cast<int>((pass - 1) / kStretchPasses % levels.Count()));
    }
    if (auto error = App::RunPass(game, levels, script.Next())) {
      std::fprintf(stderr, "soak: pass %lld: %s\n", pass, FormatMapError(*error).c_str());
      return 1;
    }
    std::string problem;
    if (!PlayersInside(game, problem)) {
      std::fprintf(stderr, "soak: pass %lld, %s: %s\n", pass, levels.Name(game.level - 1).c_str(),
                   problem.c_str());
      return 1;
    }
    if (pass == kMemoryBaselinePass) baselineKb = PeakResidentKb();
  }
  const long finalKb = PeakResidentKb();
  std::printf(
      "soak: %lld passes over %d levels; effects held %zu; peak resident memory %ld kB "
      "after %lld passes, %ld kB at the end\n",
      passes, game.levelcount, game.sprites.size(), baselineKb, kMemoryBaselinePass, finalKb);
  if (baselineKb > 0 && static_cast<double>(finalKb) > kMemoryGrowthAllowed * baselineKb) {
    std::fprintf(stderr, "soak: peak memory grew from %ld kB to %ld kB (%.2fx, %.1fx allowed)\n",
                 baselineKb, finalKb, static_cast<double>(finalKb) / baselineKb,
                 kMemoryGrowthAllowed);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace scamper

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: soak MAPS_FOLDER [PASSES]\n");
    return 2;
  }
  const long long passes = argc == 3 ? std::atoll(argv[2]) : scamper::kDefaultPasses;
  return scamper::Soak(argv[1], passes);
}
