/*
 * Rebuilds the keys of a way by following the search's arrivals backwards and, for a state found
 * from a checkpoint, putting the way to that checkpoint in front. The ways to a state, to an
 * arrival and to a spawn call one another for this, until a spawn at the start needs nothing in
 * front. The last two methods replay such a way in the game and compare the outcome with what the
 * search found.
 */
#include "level/level_ways.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"

namespace scamper::solver {

Passes LevelWays::FromSpawn(StateId id) const {
  Passes passes;
  // Arrivals lead from the state back to its spawn, so the keys are gathered last pass first. The
  // spawning pass's keys are added before the loop stops, so the way has at least one pass.
  for (Arrival by = search_.ArrivalOf(id);; by = search_.ArrivalOf(by.from)) {
    passes.push_back(by.keys);
    if (by.FromSpawn()) break;
  }
  std::reverse(passes.begin(), passes.end());
  return passes;
}

std::optional<Passes> LevelWays::FromStart(StateId id) const {
  auto passes = ToSpawn(search_.SpawnOf(id));
  if (!passes) return std::nullopt;
  const Passes rest = FromSpawn(id);
  passes->insert(passes->end(), rest.begin(), rest.end());
  return passes;
}

std::optional<Passes> LevelWays::ToArrival(const Arrival& by) const {
  auto passes = by.FromSpawn() ? ToSpawn(by.Spawn()) : FromStart(by.from);
  if (passes) passes->push_back(by.keys);
  return passes;
}

std::optional<Passes> LevelWays::ToSpawn(std::size_t spawn) const {
  const int checkpoint = search_.Spawns()[spawn].checkpoint;
  if (checkpoint < 0) return Passes{};
  const auto& reach = search_.CheckpointsReached()[checkpoint];
  if (!reach) return std::nullopt;
  auto passes = ToArrival(reach->by);
  if (!passes) return std::nullopt;
  // Only a pass that left the player running needs more passes to lose the life; otherwise the
  // wait follows at once.
  if (reach->end == PassEnd::playing) {
    const auto toLifeLost = ToLifeLost(reach->to, checkpoint);
    if (!toLifeLost) return std::nullopt;
    passes->insert(passes->end(), toLifeLost->begin(), toLifeLost->end());
  }
  // The spawning pass is not included here; the caller adds its keys next.
  passes->insert(passes->end(), kRespawnWait, kNoKey);
  return passes;
}

// The fewest passes from `from` to a life lost, reaching no checkpoint but `checkpoint`
// on the way (that would move the spawn).
std::optional<Passes> LevelWays::ToLifeLost(StateId from, int checkpoint) const {
  // `from` is marked seen at the outset, so no arrival is recorded for it and the walk back ends
  // there.
  std::unordered_map<StateId, Arrival> seen{{from, Arrival{}}};
  std::deque<StateId> queue{from};
  std::vector<std::uint8_t> current(search_.States().RecordSize()), after(current.size());
  while (!queue.empty()) {
    const StateId id = queue.front();
    queue.pop_front();
    // States leave the queue in order of distance, so the first one with losing keys gives the
    // shortest way. If Right leads from `from` to it and Up loses the life, the keys are gathered
    // as Up, Right and then reversed.
    if (const auto keys = KeysEnding(id, PassEnd::lifeLost, checkpoint)) {
      Passes passes{*keys};
      for (StateId at = id; at != from; at = seen[at].from) passes.push_back(seen[at].keys);
      std::reverse(passes.begin(), passes.end());
      return passes;
    }
    const auto next = search_.Next(id);
    const auto keys = search_.NextKeys(id);
    for (std::size_t i = 0; i < next.size(); ++i) {
      if (seen.contains(next[i])) continue;
      std::memcpy(current.data(), search_.States().Record(id), current.size());
      // The stored successor tells the state and keys but not the checkpoint met, so the pass is
      // stepped again for that.
      const PassResult result = search_.Stepper().Step(current.data(), keys[i], after.data());
      // The state stays unseen, so another pass can still lead to it.
      if (result.checkpoint >= 0 && result.checkpoint != checkpoint) continue;
      seen[next[i]] = Arrival{id, keys[i]};
      queue.push_back(next[i]);
    }
  }
  return std::nullopt;
}

std::optional<KeyChoice> LevelWays::KeysEnding(StateId id, PassEnd end, int allowed) const {
  const std::uint8_t wanted = end == PassEnd::exit ? kEndsAtExit : kEndsLifeLost;
  // The stored ends rule out most work early, but do not tell which checkpoint a pass met, so the
  // loop below can still find nothing.
  if ((search_.Ends(id) & wanted) == 0) return std::nullopt;
  std::vector<std::uint8_t> from(search_.States().Record(id),
                                 search_.States().Record(id) + search_.States().RecordSize());
  std::vector<std::uint8_t> after(from.size());
  for (KeyChoice keys : kChoices) {
    const PassResult result = search_.Stepper().Step(from.data(), keys, after.data());
    if (result.end == end && (result.checkpoint < 0 || result.checkpoint == allowed)) return keys;
  }
  return std::nullopt;
}

namespace {

// The game after `passes` from the level's first pass.
Game Played(const Game& level, const Passes& passes) {
  Game game = level;
  const LevelsInMemory noFurtherLevels;
  for (KeyChoice keys : passes) App::RunPass(game, noFurtherLevels, KeysOf(keys));
  return game;
}

}  // namespace

bool LevelWays::GameReaches(const Passes& passes, StateId id) const {
  const Game game = Played(level_, passes);
  if (game.gamestate != GameState::playing) return false;
  std::vector<std::uint8_t> played(search_.States().RecordSize());
  search_.Stepper().Codec().Capture(game, played.data());
  std::vector<std::uint8_t> found(search_.States().Record(id),
                                  search_.States().Record(id) + played.size());
  found[offsetof(PlayerRecord, lingering)] = 0;  // the search's count, not the game's
  return played == found;
}

bool LevelWays::GameClears(const Passes& passes) const {
  if (passes.empty()) return false;
  Game game = level_;
  const LevelsInMemory noFurtherLevels;
  for (std::size_t i = 0; i < passes.size(); ++i) {
    App::RunPass(game, noFurtherLevels, KeysOf(passes[i]));
    const bool atExit = game.gamestate == GameState::cleared || game.gamestate == GameState::won;
    // Tested before the exit, so a pass that does both counts as a life lost.
    if (game.lives < kLivesAtNewGame) return false;
    // Passes left over after the exit make the way fail: an exit in pass 3 of 5 gives false.
    if (atExit) return i + 1 == passes.size();
  }
  return false;
}

}  // namespace scamper::solver
