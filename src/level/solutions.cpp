#include "level/solutions.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>

namespace scamper::solver {
namespace {

using Cost = std::uint64_t;

// What a pass costs a way, by its keys; none when the way may not use them.
using PassCost = std::function<std::optional<Cost>(KeyChoice)>;

// The cheapest way from the level's first pass to its exit, searched best first over the
// game's own passes with states merged by key (state_key.hpp). A state's record is
// always the one its recorded way leads to, so the way found is played by the game as
// found: a cheaper way to a key not yet stepped from brings its own record along.
class CheapestWay {
 public:
  CheapestWay(const Game& level, const PassCost& cost)
      : stepper_(level),
        size_(stepper_.Codec().RecordSize()),
        states_(size_),
        cost_(cost),
        from_(size_),
        fromKey_(size_),
        record_(size_),
        key_(size_) {}

  std::optional<Passes> Find(const SearchLimits& limits) {
    Spawn();
    for (std::size_t popped = 0; !queue_.empty(); ++popped) {
      const auto [total, id] = queue_.top();
      queue_.pop();
      if (goal_ && total >= goal_->first) break;
      if (total != best_[id] || stepped_[id]) continue;
      if (popped % 64 == 0 && Stopped(limits)) return std::nullopt;
      if (limits.maxStates != 0 && states_.Size() >= limits.maxStates) return std::nullopt;
      Expand(id, total);
    }
    if (!goal_) return std::nullopt;
    Passes passes;
    for (Arrival by = goal_->second;; by = by_[by.from]) {
      passes.push_back(by.keys);
      if (by.FromSpawn()) break;
    }
    std::reverse(passes.begin(), passes.end());
    return passes;
  }

 private:
  using Entry = std::pair<Cost, StateId>;

  void Spawn() {
    const std::vector<Pass>& passes = stepper_.SpawnAll(-1);
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const auto c = cost_(passes[i].keys);
      if (!c) continue;
      const Arrival by{Arrival::kFromSpawn, passes[i].keys};
      if (passes[i].result.end == PassEnd::exit) Reach(*c, by);
      if (passes[i].result.end != PassEnd::playing) continue;
      std::memcpy(record_.data(), stepper_.Record(i), size_);
      KeyOf(keys_, record_.data(), size_, key_.data());
      Offer(*c, by);
    }
  }

  void Expand(StateId id, Cost total) {
    stepped_[id] = true;
    std::memcpy(from_.data(), states_.Record(id), size_);
    KeyOf(keys_, from_.data(), size_, fromKey_.data());
    const std::vector<Pass>& passes = stepper_.StepAll(from_.data());
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const auto c = cost_(passes[i].keys);
      if (!c) continue;
      const Arrival by{id, passes[i].keys};
      if (passes[i].result.end == PassEnd::exit) Reach(total + *c, by);
      if (passes[i].result.end != PassEnd::playing) continue;
      if (stepper_.Overlaps(stepper_.Record(i))) continue;  // a way for people has no glitches
      KeyAfter(keys_, from_.data(), fromKey_.data(), stepper_.Record(i), size_, record_.data(),
               key_.data());
      Offer(total + *c, by);
    }
  }

  void Reach(Cost total, const Arrival& by) {
    if (!goal_ || total < goal_->first) goal_ = {total, by};
  }

  // The state in record_ (its key in key_), reached at `total` by `by`.
  void Offer(Cost total, const Arrival& by) {
    const auto [id, added] = states_.Insert(record_.data(), key_.data());
    if (added) {
      best_.push_back(total);
      by_.push_back(by);
      stepped_.push_back(false);
    } else if (total < best_[id] && !stepped_[id]) {
      best_[id] = total;
      by_[id] = by;
      states_.Replace(id, record_.data());
    } else {
      return;
    }
    queue_.push({total, id});
  }

  LevelStepper stepper_;
  std::size_t size_;
  StateTable states_;
  PassCost cost_;
  std::vector<Cost> best_;
  std::vector<Arrival> by_;
  std::vector<bool> stepped_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
  std::optional<std::pair<Cost, Arrival>> goal_;
  std::vector<std::uint8_t> from_, fromKey_, record_, key_;
  StateKeys keys_ = StateKeys::Standard();
};

// A press weighs more than any number of passes a way through a level takes.
constexpr Cost kPerPress = Cost{1} << 24;

}  // namespace

std::vector<Passes> SolutionCandidates(const Game& level, const SearchLimits& limits) {
  std::vector<Passes> found;
  const std::vector<PassCost> costs{
      // The fewest passes.
      [](KeyChoice) -> std::optional<Cost> { return 1; },
      // The fewest presses of one key at a time, then the fewest passes.
      [](KeyChoice keys) -> std::optional<Cost> {
        if (KeyCount(keys) > 1) return std::nullopt;
        return 1 + (keys != kNoKey ? kPerPress : 0);
      },
      // The fewest keys pressed, then the fewest passes.
      [](KeyChoice keys) -> std::optional<Cost> { return 1 + KeyCount(keys) * kPerPress; },
  };
  for (const PassCost& cost : costs) {
    auto passes = CheapestWay(level, cost).Find(limits);
    if (passes && std::find(found.begin(), found.end(), *passes) == found.end())
      found.push_back(std::move(*passes));
  }
  return found;
}

namespace {

constexpr int kCentringRounds = 4;

long long Tightest(const std::vector<PressWindow>& windows) {
  long long tightest = 0;
  for (const PressWindow& w : windows)
    if (tightest == 0 || w.Size() < tightest) tightest = w.Size();
  return tightest;
}

// The way with the press at `pass` moved by `shift` passes, alone.
Passes Moved(const Passes& passes, long long pass, long long shift) {
  Passes moved = passes;
  const auto from = static_cast<std::size_t>(pass - 1);
  const auto to = static_cast<std::size_t>(pass - 1 + shift);
  moved[to] = moved[from];
  moved[from] = kNoKey;
  return moved;
}

// The way cut or lengthened with passes without keys to end at its exit.
Passes EndingAtExit(Passes passes, long long exitPass) {
  passes.resize(static_cast<std::size_t>(exitPass), kNoKey);
  return passes;
}

// One round of moving each press to the middle of its window, where the level is still
// cleared; the windows are measured again after the round.
Passes CentredOnce(const Passes& passes, const std::vector<PressWindow>& windows,
                   const SolutionJudge& judge) {
  Passes centred = passes;
  for (const PressWindow& window : windows) {
    const long long shift = (window.later - window.earlier) / 2;
    if (shift == 0) continue;
    const long long to = window.pass + shift;
    if (to < 1 || to > static_cast<long long>(centred.size())) continue;
    if (centred[static_cast<std::size_t>(to - 1)] != kNoKey) continue;
    Passes moved = Moved(centred, window.pass, shift);
    if (judge.clears(moved)) centred = std::move(moved);
  }
  return centred;
}

// The way with its presses moved towards the middle of their windows while its tightest
// window widens, and that window; none when the way does not clear the level.
std::optional<Solution> Centred(const Passes& passes, const SolutionJudge& judge) {
  auto windows = judge.measure(passes);
  if (!windows) return std::nullopt;
  Solution best{EndingAtExit(passes, windows->exitPass), Tightest(windows->presses)};
  for (int round = 0; round < kCentringRounds; ++round) {
    const Passes centred = CentredOnce(best.passes, windows->presses, judge);
    if (centred == best.passes) break;
    auto measured = judge.measure(centred);
    if (!measured || Tightest(measured->presses) <= best.tightestWindow) break;
    best = {EndingAtExit(centred, measured->exitPass), Tightest(measured->presses)};
    windows = std::move(measured);
  }
  return best;
}

bool Kinder(const Solution& a, const Solution& b) {
  if (a.tightestWindow != b.tightestWindow) return a.tightestWindow > b.tightestWindow;
  return a.passes.size() < b.passes.size();
}

}  // namespace

std::optional<Solution> ChooseSolution(const std::vector<Passes>& candidates,
                                       const SolutionJudge& judge) {
  std::optional<Solution> best;
  for (const Passes& passes : candidates) {
    const auto centred = Centred(passes, judge);
    if (centred && (!best || Kinder(*centred, *best))) best = centred;
  }
  return best;
}

}  // namespace scamper::solver
