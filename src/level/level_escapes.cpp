#include "level/level_escapes.hpp"

#include <algorithm>
#include <cstdint>

namespace scamper::solver {
namespace {

// The states with a pass to each state, all in one block (the search keeps only the
// passes out of each), and whether each such pass is sure (LevelSearch::NextSure).
struct Incoming {
  std::vector<std::size_t> begin;  // per state, and one past the last
  std::vector<StateId> from;
  std::vector<std::uint8_t> sure;
};

Incoming IncomingOf(const LevelSearch& search) {
  const std::size_t count = search.States().Size();
  Incoming in;
  in.begin.assign(count + 1, 0);
  for (StateId id = 0; id < search.Expanded(); ++id)
    for (const StateId to : search.Next(id)) ++in.begin[to + 1];
  for (std::size_t i = 0; i < count; ++i) in.begin[i + 1] += in.begin[i];
  in.from.resize(in.begin[count]);
  in.sure.resize(in.begin[count]);
  std::vector<std::size_t> filled(in.begin.begin(), in.begin.end() - 1);
  for (StateId id = 0; id < search.Expanded(); ++id) {
    const auto next = search.Next(id);
    const auto sure = search.NextSure(id);
    for (std::size_t i = 0; i < next.size(); ++i) {
      const std::size_t at = filled[next[i]]++;
      in.from[at] = id;
      in.sure[at] = sure[i];
    }
  }
  return in;
}

// Every state with a way (of sure passes only, with `sureOnly`) to a state whose passes
// can end in `ends`, added to `reaches`. The states marked already must have all their
// ways marked too.
void MarkReaching(const LevelSearch& search, const Incoming& in, std::uint8_t ends, bool sureOnly,
                  std::vector<std::uint8_t>& reaches) {
  std::vector<StateId> stack;
  for (StateId id = 0; id < search.States().Size(); ++id) {
    if ((search.Ends(id) & ends) == 0 || reaches[id]) continue;
    reaches[id] = 1;
    stack.push_back(id);
  }
  while (!stack.empty()) {
    const StateId id = stack.back();
    stack.pop_back();
    for (std::size_t i = in.begin[id]; i < in.begin[id + 1]; ++i) {
      const StateId from = in.from[i];
      if (reaches[from] || (sureOnly && !in.sure[i])) continue;
      reaches[from] = 1;
      stack.push_back(from);
    }
  }
}

}  // namespace

Escapes FindEscapes(const LevelSearch& search) {
  const Incoming in = IncomingOf(search);
  const std::size_t count = search.States().Size();
  Escapes escapes;
  escapes.toExit.assign(count, 0);
  MarkReaching(search, in, kEndsAtExit, false, escapes.toExit);
  // Every way into a state that reaches the exit is marked with it already.
  escapes.toEnd = escapes.toExit;
  MarkReaching(search, in, kEndsAtExit | kEndsLifeLost, false, escapes.toEnd);
  escapes.toEndSurely.assign(count, 0);
  MarkReaching(search, in, kEndsAtExit | kEndsLifeLost, true, escapes.toEndSurely);
  return escapes;
}

bool SpawnReachesExit(const LevelSearch& search, const Escapes& escapes, std::size_t spawn) {
  const SpawnPoint& point = search.Spawns()[spawn];
  if (point.ends & kEndsAtExit) return true;
  return std::any_of(point.next.begin(), point.next.end(),
                     [&](const auto& next) { return escapes.toExit[next.first]; });
}

}  // namespace scamper::solver
