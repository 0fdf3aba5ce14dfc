/*
 * Runs a breadth-first search that uses the state table as its queue: ids follow the order of
 * insertion, and the number of expanded states is the id to expand next. Expand steps one state,
 * LedTo builds the record, key and hash of each state the passes led to, Take files the ends and
 * new states, and AddNext stores the edges. Once nothing is left to expand, SpawnNext adds the
 * next spawn, so the states first found from one spawn have neighbouring ids. All progress lives
 * in members, which lets Run go on after a stop.
 */
#include "level/level_search.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace scamper::solver {
namespace {

// Limits are looked at once per this many states expanded.
constexpr std::size_t kLimitCheckEvery = 64;

// Whether a stored record stands for the record a pass led to without lifting the player.
bool StandsFor(const std::uint8_t* stored, const std::uint8_t* led) {
  // A larger y is lower on the screen. With equal vy, a stored y of 100 stands for a led y of 98,
  // but not for 101, where the merge would have lifted the player.
  const PlayerRecord a = StateCodec::PlayerOf(stored);
  const PlayerRecord b = StateCodec::PlayerOf(led);
  return a.y >= b.y && a.vy >= b.vy;
}

}  // namespace

bool Stopped(const SearchLimits& limits) {
  // Relaxed order is enough, because the flag hands over no other data.
  if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) return true;
  return limits.deadline && std::chrono::steady_clock::now() >= *limits.deadline;
}

// edgeBegin_ starts as a single 0, so that Expanded(), its size less one, is 0 and the first
// state's edges begin at 0. The record size comes from stepper_, which therefore has to be
// declared before states_, and states_ before current_.
LevelSearch::LevelSearch(const Game& level, StateKeys keys)
    : stepper_(level),
      keys_(keys),
      states_(stepper_.Codec().RecordSize()),
      edgeBegin_{0},
      pickupsMet_(stepper_.Pickups().size(), false),
      checkpointsReached_(stepper_.Checkpoints().size()),
      spawned_(stepper_.Checkpoints().size(), false),
      current_(states_.RecordSize()),
      keyCurrent_(states_.RecordSize()) {}

LevelSearch::LevelSearch(const Game& level, const std::uint8_t* record, StateKeys keys,
                         bool stopAtEnd)
    : LevelSearch(level, keys) {
  from_.assign(record, record + states_.RecordSize());
  // The lingering count belongs to the search that set it; here the state starts afresh.
  from_[offsetof(PlayerRecord, lingering)] = 0;
  stopAtEnd_ = stopAtEnd;
}

SearchStatus LevelSearch::Run(const SearchLimits& limits) {
  for (std::size_t slice = 0; !complete_; ++slice) {
    if (stopAtEnd_ && foundEnd_) {
      complete_ = true;
      break;
    }
    // Slice 0 is checked too, so a call that is already cancelled or late expands nothing.
    if (slice % kLimitCheckEvery == 0 && Stopped(limits)) return SearchStatus::stopped;
    if (Expanded() < states_.Size()) {
      // Checked before an expansion, not within it, so the table can end somewhat above maxStates.
      if (limits.maxStates != 0 && states_.Size() >= limits.maxStates)
        return SearchStatus::stateLimit;
      Expand(static_cast<StateId>(Expanded()));
    } else if (!SpawnNext()) {
      complete_ = true;
    }
  }
  return SearchStatus::complete;
}

std::pair<StateId, bool> LevelSearch::Add(const std::uint8_t* record, const std::uint8_t* key,
                                          std::uint64_t hash, Arrival by) {
  const auto added = states_.Insert(record, key, hash);
  // arrivals_ and ends_ grow in step with the table, so a state's id indexes all three. A known
  // state keeps its first arrival.
  if (added.second) {
    arrivals_.push_back(by);
    ends_.push_back(0);
  }
  return added;
}

// The record and key of each state the passes led to (from a spawn, or from the state in
// current_), in led_, and their hashes, with their places in the table fetched.
void LevelSearch::LedTo(const std::vector<Pass>& passes, bool fromSpawn) {
  // Each pass has two slots in led_, the record and then its key. With records of 22 bytes, pass 3
  // has its record at byte 132 and its key at 154.
  const std::size_t size = states_.RecordSize();
  led_.resize(2 * size * passes.size());
  ledHashes_.resize(passes.size());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    // The slots of a pass that ended the life keep old bytes; Take reads them only for a pass
    // still playing.
    if (passes[i].result.end != PassEnd::playing) continue;
    std::uint8_t* record = LedRecord(i);
    std::uint8_t* key = record + size;
    if (fromSpawn) {
      std::memcpy(record, stepper_.Record(i), size);
      KeyOf(keys_, record, size, key);
    } else {
      KeyAfter(keys_, current_.data(), keyCurrent_.data(), stepper_.Record(i), size, record, key);
    }
    ledHashes_[i] = states_.HashOf(key);
    states_.Prefetch(ledHashes_[i]);
  }
}

void LevelSearch::Take(const Pass& pass, std::size_t led, Arrival by, std::uint8_t& ends,
                       StateId* to) {
  const PassResult& result = pass.result;
  if (result.end == PassEnd::exit) ends |= kEndsAtExit;
  if (result.end == PassEnd::lifeLost) ends |= kEndsLifeLost;
  if (result.end == PassEnd::exit || result.end == PassEnd::lifeLost) foundEnd_ = true;
  if (result.end == PassEnd::playing) {
    const std::uint8_t* record = LedRecord(led);
    *to = Add(record, record + states_.RecordSize(), ledHashes_[led], by).first;
  }
  // From here on only reachable spawns count; ends and states are recorded for the others as well.
  if (!countsReached_) return;
  for (int pickup : pass.pickupsMet) pickupsMet_[pickup] = true;
  const int checkpoint = result.checkpoint;
  // The first reach is kept. One made in the pass that exits is left out, since no later life
  // spawns there.
  if (checkpoint < 0 || checkpointsReached_[checkpoint] || result.end == PassEnd::exit) return;
  checkpointsReached_[checkpoint] = CheckpointReach{by, result.end, *to};
  reachOrder_.push_back(checkpoint);
}

void LevelSearch::Expand(StateId id) {
  std::memcpy(current_.data(), states_.Record(id), current_.size());  // Add may move records
  KeyOf(keys_, current_.data(), current_.size(), keyCurrent_.data());
  std::uint8_t ends = 0;
  // This refers to the stepper's own buffer, which its next StepAll or SpawnAll overwrites, so the
  // loop must not step again.
  const std::vector<Pass>& passes = stepper_.StepAll(current_.data());
  LedTo(passes, false);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    StateId to = 0;
    Take(passes[i], i, Arrival{id, passes[i].keys}, ends, &to);
    // The stored record is looked up after Take, which sets `to` and may have moved the table's
    // records.
    if (passes[i].result.end == PassEnd::playing)
      AddNext(to, passes[i].keys, StandsFor(states_.Record(to), LedRecord(i)));
  }
  ends_[id] = ends;
  // Appended even when no edge was added: this is what marks the state as expanded and gives it an
  // empty range.
  edgeBegin_.push_back(edgeTo_.size());
}

// Keeps the first keys that lead from the state being expanded to `to`; the pass is sure
// when some pass there is.
void LevelSearch::AddNext(StateId to, KeyChoice keys, bool sure) {
  // Only this state's own edges are searched: with edgeBegin_ ending in 40 and 43 edges stored,
  // entries 40 to 42. A later sure pass raises the flag but leaves the first keys in place.
  const auto begin = edgeTo_.begin() + static_cast<std::ptrdiff_t>(edgeBegin_.back());
  const auto known = std::find(begin, edgeTo_.end(), to);
  if (known != edgeTo_.end()) {
    if (sure) edgeSure_[static_cast<std::size_t>(known - edgeTo_.begin())] = 1;
    return;
  }
  edgeTo_.push_back(to);
  edgeKeys_.push_back(keys);
  edgeSure_.push_back(sure ? 1 : 0);
}

// Starts the next spawn; false when every spawn point has been searched from.
bool LevelSearch::SpawnNext() {
  if (!from_.empty()) {
    if (!spawns_.empty()) return false;
    SpawnPoint from;
    from.reachable = true;
    spawns_.push_back(from);
    std::vector<std::uint8_t> key(from_.size());
    KeyOf(keys_, from_.data(), from_.size(), key.data());
    Add(from_.data(), key.data(), states_.HashOf(key.data()), Arrival{Arrival::kFromSpawn, kNoKey});
    return true;
  }
  if (spawns_.empty()) {
    if (stepper_.Start().x < 0) return false;  // no start tile: nothing to play
    SpawnAt(-1, true);
    return true;
  }
  // Scanned from the front on each call, because searching from one checkpoint may append others
  // to reachOrder_.
  for (int checkpoint : reachOrder_) {
    if (spawned_[checkpoint]) continue;
    SpawnAt(checkpoint, true);
    return true;
  }
  for (std::size_t checkpoint = 0; checkpoint < spawned_.size(); ++checkpoint) {
    if (spawned_[checkpoint]) continue;
    // Never set back to true. reachOrder_ stops growing from here, so the loop above finds nothing
    // more.
    countsReached_ = false;
    SpawnAt(static_cast<int>(checkpoint), false);
    return true;
  }
  return false;
}

void LevelSearch::SpawnAt(int checkpoint, bool reachable) {
  if (checkpoint >= 0) spawned_[checkpoint] = true;
  SpawnPoint spawn;
  spawn.checkpoint = checkpoint;
  spawn.cell = checkpoint < 0 ? stepper_.Start() : stepper_.Checkpoints()[checkpoint];
  spawn.reachable = reachable;
  // Taken before the passes add states. The spawn itself is stored last, so its index is the
  // present size of spawns_.
  spawn.firstState = static_cast<StateId>(states_.Size());
  const auto index = static_cast<std::uint32_t>(spawns_.size());
  const std::vector<Pass>& passes = stepper_.SpawnAll(checkpoint);
  LedTo(passes, true);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    // With these keys no life began, so there is nothing to record.
    if (passes[i].result.end == PassEnd::waiting) continue;
    StateId to = 0;
    Take(passes[i], i, Arrival{Arrival::kFromSpawn | index, passes[i].keys}, spawn.ends, &to);
    if (passes[i].result.end != PassEnd::playing) continue;
    const bool known = std::any_of(spawn.next.begin(), spawn.next.end(),
                                   [&](const auto& next) { return next.first == to; });
    if (!known) spawn.next.emplace_back(to, passes[i].keys);
  }
  spawns_.push_back(std::move(spawn));
}

// `id` must already be expanded, or edgeBegin_[id + 1] does not exist. With edgeBegin_ {0, 3, 3,
// 5}, state 1 leads nowhere and state 2 owns entries 3 and 4. NextSure and NextKeys use the same
// ranges, so their entries match these one for one.
std::span<const StateId> LevelSearch::Next(StateId id) const {
  return {edgeTo_.data() + edgeBegin_[id], edgeBegin_[id + 1] - edgeBegin_[id]};
}

std::span<const std::uint8_t> LevelSearch::NextSure(StateId id) const {
  return {edgeSure_.data() + edgeBegin_[id], edgeBegin_[id + 1] - edgeBegin_[id]};
}

std::span<const KeyChoice> LevelSearch::NextKeys(StateId id) const {
  return {edgeKeys_.data() + edgeBegin_[id], edgeBegin_[id + 1] - edgeBegin_[id]};
}

// Finds the last spawn whose firstState is not above `id`. With first states 0, 50, 50 and 80, id
// 60 gives spawn 2; spawn 1 added no state of its own and is passed over.
std::size_t LevelSearch::SpawnOf(StateId id) const {
  const auto after =
      std::upper_bound(spawns_.begin(), spawns_.end(), id,
                       [](StateId s, const SpawnPoint& p) { return s < p.firstState; });
  return static_cast<std::size_t>(after - spawns_.begin()) - 1;
}

// Counts capacity, the memory held, rather than size; spawns and the working buffers are left out.
std::size_t LevelSearch::BytesUsed() const {
  return states_.BytesUsed() + arrivals_.capacity() * sizeof(Arrival) + ends_.capacity() +
         edgeBegin_.capacity() * sizeof(std::size_t) + edgeTo_.capacity() * sizeof(StateId) +
         edgeKeys_.capacity() + edgeSure_.capacity();
}

}  // namespace scamper::solver
