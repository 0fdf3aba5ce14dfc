#include "level/solutions.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <tuple>

namespace scamper::solver {
namespace {

using Cost = std::uint64_t;
constexpr Cost kUnreached = std::numeric_limits<Cost>::max();

// What a pass costs a way, by its keys; none when the way may not use them.
using PassCost = std::function<std::optional<Cost>(KeyChoice)>;

// The states found from the start: they come first, up to the next spawn's.
std::size_t StatesFromStart(const LevelSearch& search) {
  return search.Spawns().size() > 1 ? search.Spawns()[1].firstState : search.States().Size();
}

// The cheapest way from the start to a state whose pass can reach the exit, then that
// pass with the first keys that do (found again by stepping).
std::optional<Passes> Cheapest(LevelSearch& search, const PassCost& cost) {
  const SpawnPoint& start = search.Spawns().front();
  if (start.ends & kEndsAtExit) {
    for (KeyChoice keys : kChoices) {
      std::vector<std::uint8_t> after(search.States().RecordSize());
      if (search.Stepper().Spawn(-1, keys, after.data()).end == PassEnd::exit) return Passes{keys};
    }
  }
  const std::size_t count = StatesFromStart(search);
  std::vector<Cost> best(count, kUnreached);
  std::vector<Arrival> by(count);
  using Entry = std::pair<Cost, StateId>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  auto offer = [&](StateId to, Cost total, Arrival arrival) {
    if (total >= best[to]) return;
    best[to] = total;
    by[to] = arrival;
    queue.push({total, to});
  };
  for (const auto& [to, keys] : start.next)
    if (const auto c = cost(keys)) offer(to, *c, Arrival{Arrival::kFromSpawn, keys});
  std::optional<StateId> goal;
  while (!queue.empty()) {
    const auto [total, id] = queue.top();
    queue.pop();
    if (total != best[id]) continue;
    if (search.Ends(id) & kEndsAtExit) {
      goal = id;
      break;
    }
    const auto next = search.Next(id);
    const auto keys = search.NextKeys(id);
    for (std::size_t i = 0; i < next.size(); ++i)
      if (const auto c = cost(keys[i])) offer(next[i], total + *c, Arrival{id, keys[i]});
  }
  if (!goal) return std::nullopt;
  Passes passes;
  std::vector<std::uint8_t> from(search.States().Record(*goal),
                                 search.States().Record(*goal) + search.States().RecordSize());
  std::vector<std::uint8_t> after(from.size());
  for (KeyChoice keys : kChoices) {
    if (search.Stepper().Step(from.data(), keys, after.data()).end != PassEnd::exit) continue;
    passes.push_back(keys);
    break;
  }
  for (StateId id = *goal;; id = by[id].from) {
    passes.push_back(by[id].keys);
    if (by[id].FromSpawn()) break;
  }
  std::reverse(passes.begin(), passes.end());
  return passes;
}

constexpr Cost kPerPress = Cost{1} << 24;

}  // namespace

std::vector<Passes> SolutionCandidates(LevelSearch& search) {
  std::vector<Passes> found;
  if (search.Spawns().empty()) return found;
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
    auto passes = Cheapest(search, cost);
    if (passes && std::find(found.begin(), found.end(), *passes) == found.end())
      found.push_back(std::move(*passes));
  }
  return found;
}

std::optional<Solution> ChooseSolution(const std::vector<Passes>& candidates,
                                       const WindowMeasure& measure) {
  std::optional<Solution> best;
  for (const Passes& passes : candidates) {
    const auto window = measure(passes);
    if (!window) continue;
    const bool better = !best || std::make_tuple(*window, -static_cast<long long>(passes.size())) >
                                     std::make_tuple(best->tightestWindow,
                                                     -static_cast<long long>(best->passes.size()));
    if (better) best = Solution{passes, *window};
  }
  return best;
}

}  // namespace scamper::solver
