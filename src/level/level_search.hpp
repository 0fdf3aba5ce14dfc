#pragma once
// Every state the game's own step can reach in one life of a level, from its start
// and from each checkpoint, under every choice of keys at every pass. Breadth first
// from one spawn at a time, so the first way found to a state is a shortest one
// from that spawn. It runs in slices under limits (states, a deadline, a cancel
// flag) and goes on where it stopped, so an editor can stop it and start it again
// cheaply: a changed level means a new search, which costs nothing until it runs.
// A search holds its own copy of the level's game and shares nothing, so it may run on a
// thread of its own; the cancel flag is the one thing another thread touches. An editor
// runs it on a copy of the level, sets the flag when the author edits, and starts a new
// search on the edited level (or calls Run again, to go on, when nothing changed).
//
// The spawns are taken in this order: the start; each checkpoint once some pass of
// the spawns before has reached it (a life lost after that spawns there); then the
// checkpoints nothing reached. Pickups and checkpoints count as reached only from
// the spawns a player can get to.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level/level_stepper.hpp"
#include "level/state_key.hpp"
#include "level/state_table.hpp"

namespace scamper::solver {

struct SearchLimits {
  std::size_t maxStates = 0;  // 0: no limit; otherwise the search stops holding this many
  std::optional<std::chrono::steady_clock::time_point> deadline;
  const std::atomic<bool>* cancel = nullptr;  // set by another thread to stop the search
};

// Whether the cancel flag is set or the deadline has passed.
bool Stopped(const SearchLimits& limits);

enum class SearchStatus {
  stopped,     // a deadline or the cancel flag stopped it; Run goes on from there
  stateLimit,  // it holds maxStates states; Run with a larger limit goes on from there
  complete,    // every reachable state is known
};

// Which way a state, a spawn's checkpoint or a pass's end was first reached.
struct Arrival {
  static constexpr std::uint32_t kFromSpawn = 1u << 31;
  std::uint32_t from = 0;  // a state, or kFromSpawn | the spawn's index
  KeyChoice keys = kNoKey;
  bool FromSpawn() const { return (from & kFromSpawn) != 0; }
  std::size_t Spawn() const { return from & ~kFromSpawn; }
};

// What a pass from a state can end in, besides other states.
enum PassEnds : std::uint8_t { kEndsAtExit = 1, kEndsLifeLost = 2 };

// Where a life begins.
struct SpawnPoint {
  int checkpoint = -1;     // index into the level's checkpoints; -1 for the start
  Cell cell;               // the spawn cell
  bool reachable = false;  // the start, or a checkpoint reached from a reachable spawn
  std::uint8_t ends = 0;   // PassEnds of the spawning pass
  StateId firstState = 0;  // the states from here to the next spawn's first were found from it
  std::vector<std::pair<StateId, KeyChoice>> next;  // the states the spawning pass leads to
};

// The first pass that reached a checkpoint, and where that pass ended.
struct CheckpointReach {
  Arrival by;
  PassEnd end = PassEnd::playing;
  StateId to = 0;  // the state the pass led to, when playing
};

class LevelSearch {
 public:
  // `level`: a game holding the level as loaded (levels::NewGameOn); `keys`: when two states
  // count as one (state_key.hpp).
  explicit LevelSearch(const Game& level, StateKeys keys = StateKeys::Standard());

  // A search of what one state leads to, from `record` alone instead of the level's
  // spawn points; with `stopAtEnd`, it stops at the first pass that ends the life (the
  // exit or a life lost).
  LevelSearch(const Game& level, const std::uint8_t* record, StateKeys keys, bool stopAtEnd);

  // Whether some pass found so far ends the life.
  bool FoundEnd() const { return foundEnd_; }

  SearchStatus Run(const SearchLimits& limits = {});
  bool Complete() const { return complete_; }
  StateKeys Keys() const { return keys_; }

  LevelStepper& Stepper() { return stepper_; }
  const LevelStepper& Stepper() const { return stepper_; }
  const StateTable& States() const { return states_; }
  std::size_t Expanded() const { return edgeBegin_.size() - 1; }
  std::size_t Edges() const { return edgeTo_.size(); }
  std::size_t BytesUsed() const;

  // The states one pass from an expanded state leads to, with the keys of each.
  std::span<const StateId> Next(StateId id) const;
  std::span<const KeyChoice> NextKeys(StateId id) const;
  // Per pass of Next(id): whether the state stored for where it led stands for the state
  // the pass really led to without lifting it: the same record, or one no higher and no
  // faster upwards. Merging may put a player higher than the game does (state_key.hpp);
  // a way out that climbs by such steps may not exist in the game.
  std::span<const std::uint8_t> NextSure(StateId id) const;
  std::uint8_t Ends(StateId id) const { return ends_[id]; }
  const Arrival& ArrivalOf(StateId id) const { return arrivals_[id]; }

  const std::vector<SpawnPoint>& Spawns() const { return spawns_; }
  // The spawn from which the state was first found.
  std::size_t SpawnOf(StateId id) const;

  // Per pickup of Stepper().Pickups(): whether some reachable pass met it.
  const std::vector<bool>& PickupsMet() const { return pickupsMet_; }
  // Per checkpoint: the first pass from a reachable spawn that reached it.
  const std::vector<std::optional<CheckpointReach>>& CheckpointsReached() const {
    return checkpointsReached_;
  }

 private:
  void Expand(StateId id);
  void AddNext(StateId to, KeyChoice keys, bool sure);
  bool SpawnNext();
  void SpawnAt(int checkpoint, bool reachable);
  void LedTo(const std::vector<Pass>& passes, bool fromSpawn);
  std::uint8_t* LedRecord(std::size_t pass) { return &led_[2 * states_.RecordSize() * pass]; }
  // Takes one pass: its end, the state it led to (when playing, from led_), and what it met.
  void Take(const Pass& pass, std::size_t led, Arrival by, std::uint8_t& ends, StateId* to);
  std::pair<StateId, bool> Add(const std::uint8_t* record, const std::uint8_t* key,
                               std::uint64_t hash, Arrival by);

  LevelStepper stepper_;
  StateKeys keys_;
  StateTable states_;
  std::vector<Arrival> arrivals_;       // per state
  std::vector<std::uint8_t> ends_;      // per state: PassEnds
  std::vector<std::size_t> edgeBegin_;  // per expanded state, and one past the last
  std::vector<StateId> edgeTo_;
  std::vector<KeyChoice> edgeKeys_;
  std::vector<std::uint8_t> edgeSure_;  // per pass: 1 when sure
  std::vector<SpawnPoint> spawns_;
  std::vector<bool> pickupsMet_;
  std::vector<std::optional<CheckpointReach>> checkpointsReached_;
  std::vector<int> reachOrder_;     // checkpoints in the order first reached
  std::vector<bool> spawned_;       // per checkpoint
  bool countsReached_ = true;       // false once the unreachable checkpoints are spawned at
  std::vector<std::uint8_t> from_;  // the one state searched from, or empty
  bool stopAtEnd_ = false;
  bool foundEnd_ = false;
  bool complete_ = false;
  std::vector<std::uint8_t> current_, keyCurrent_;  // the state expanded, and its key
  std::vector<std::uint8_t> led_;  // per pass from it: the record and key of where it led
  std::vector<std::uint64_t> ledHashes_;
};

}  // namespace scamper::solver
