#include "level/level_escapes.hpp"

#include <algorithm>
#include <cstdint>

namespace scamper::solver {
namespace {

// The states with a pass to each state, all in one block (the search keeps only the
// passes out of each).
struct Incoming {
  std::vector<std::size_t> begin;  // per state, and one past the last
  std::vector<StateId> from;
};

// Every pass, or only the sure ones (LevelSearch::NextSure).
Incoming IncomingOf(const LevelSearch& search, bool sureOnly) {
  const std::size_t count = search.States().Size();
  Incoming in;
  in.begin.assign(count + 1, 0);
  auto eachPass = [&](auto take) {
    for (StateId id = 0; id < search.Expanded(); ++id) {
      const auto next = search.Next(id);
      const auto sure = search.NextSure(id);
      for (std::size_t i = 0; i < next.size(); ++i)
        if (!sureOnly || sure[i]) take(id, next[i]);
    }
  };
  eachPass([&](StateId, StateId to) { ++in.begin[to + 1]; });
  for (std::size_t i = 0; i < count; ++i) in.begin[i + 1] += in.begin[i];
  in.from.resize(in.begin[count]);
  std::vector<std::size_t> filled(in.begin.begin(), in.begin.end() - 1);
  eachPass([&](StateId from, StateId to) { in.from[filled[to]++] = from; });
  return in;
}

// Every state with a way to a state whose passes can end in `ends`.
std::vector<bool> Reaching(const LevelSearch& search, const Incoming& in, std::uint8_t ends) {
  std::vector<bool> reaches(search.States().Size(), false);
  std::vector<StateId> stack;
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if ((search.Ends(id) & ends) == 0) continue;
    reaches[id] = true;
    stack.push_back(id);
  }
  while (!stack.empty()) {
    const StateId id = stack.back();
    stack.pop_back();
    for (std::size_t i = in.begin[id]; i < in.begin[id + 1]; ++i) {
      const StateId from = in.from[i];
      if (reaches[from]) continue;
      reaches[from] = true;
      stack.push_back(from);
    }
  }
  return reaches;
}

}  // namespace

Escapes FindEscapes(const LevelSearch& search) {
  Escapes escapes;
  {
    const Incoming in = IncomingOf(search, false);
    escapes.toExit = Reaching(search, in, kEndsAtExit);
    escapes.toEnd = Reaching(search, in, kEndsAtExit | kEndsLifeLost);
  }
  escapes.toEndSurely = Reaching(search, IncomingOf(search, true), kEndsAtExit | kEndsLifeLost);
  return escapes;
}

bool SpawnReachesExit(const LevelSearch& search, const Escapes& escapes, std::size_t spawn) {
  const SpawnPoint& point = search.Spawns()[spawn];
  if (point.ends & kEndsAtExit) return true;
  return std::any_of(point.next.begin(), point.next.end(),
                     [&](const auto& next) { return escapes.toExit[next.first]; });
}

}  // namespace scamper::solver
