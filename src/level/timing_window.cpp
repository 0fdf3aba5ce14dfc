#include "level/timing_window.hpp"

#include <algorithm>

#include "level/level_trial.hpp"

namespace scamper::levels {
namespace {

enum class Move { alone, withTheRest };

class WindowSearch {
 public:
  WindowSearch(const Game& start, const KeyTimeline& timeline, const WindowOptions& options)
      : start_(start), timeline_(timeline), options_(options) {}

  // Whether the level is cleared with key `index` moved by `shift` passes (negative:
  // earlier) in either way.
  bool Works(std::size_t index, long long shift) {
    if (FitsAlone(index, shift) && Clears(Moved(index, shift, Move::alone), shift)) return true;
    const bool isLast = index + 1 == timeline_.presses.size();  // both ways are one move
    return !isLast && Clears(Moved(index, shift, Move::withTheRest), shift);
  }

  // The largest d in 0..limit such that every move by 1..d passes in `direction`
  // (+1 or -1) works.
  long long Side(std::size_t index, int direction, long long limit) {
    long long d = 0;
    while (d < limit && Works(index, direction * (d + 1))) ++d;
    return d;
  }

  // How far key `index` may move earlier before it would meet the key before it or
  // leave the level's first pass, and whether that bound is the level's start.
  long long EarliestRoom(std::size_t index, bool& atStart) const {
    const long long pass = timeline_.presses[index].pass;
    atStart = index == 0;
    return index == 0 ? pass - 1 : pass - timeline_.presses[index - 1].pass - 1;
  }

 private:
  bool FitsAlone(std::size_t index, long long shift) const {
    const auto& presses = timeline_.presses;
    const long long moved = presses[index].pass + shift;
    if (moved < 1) return false;
    if (index > 0 && moved <= presses[index - 1].pass) return false;
    if (index + 1 < presses.size() && moved >= presses[index + 1].pass) return false;
    return true;
  }

  std::vector<KeyPress> Moved(std::size_t index, long long shift, Move move) const {
    std::vector<KeyPress> presses = timeline_.presses;
    const std::size_t last = move == Move::alone ? index + 1 : presses.size();
    for (std::size_t i = index; i < last; ++i) presses[i].pass += shift;
    return presses;
  }

  bool Clears(const std::vector<KeyPress>& presses, long long shift) {
    const long long lastPass = timeline_.passes + std::max(0LL, shift) + options_.slack;
    return PlayLevel(start_, presses, lastPass).cleared;
  }

  const Game& start_;
  const KeyTimeline& timeline_;
  const WindowOptions& options_;
};

}  // namespace

const KeyWindow* LevelWindows::Tightest() const {
  if (keys.empty()) return nullptr;
  return &*std::min_element(keys.begin(), keys.end(), [](const KeyWindow& a, const KeyWindow& b) {
    return a.Size() < b.Size();
  });
}

std::variant<LevelWindows, std::string> MeasureWindows(const Game& start,
                                                       const KeyTimeline& timeline,
                                                       const WindowOptions& options) {
  const long long lastPass = timeline.passes + options.slack;
  const TrialResult result = PlayLevel(start, timeline.presses, lastPass);
  if (!result.cleared) {
    return result.lifeLostPass != 0
               ? "the keys as written lose a life in pass " + std::to_string(result.lifeLostPass)
               : "the keys as written do not reach the exit";
  }
  LevelWindows windows;
  windows.exitPass = result.exitPass;
  WindowSearch search(start, timeline, options);
  for (std::size_t i = 0; i < timeline.presses.size(); ++i) {
    KeyWindow window{timeline.presses[i]};
    bool roomEndsAtStart = false;
    const long long room = search.EarliestRoom(i, roomEndsAtStart);
    long long earlierLimit = std::min(room, options.maxShift);
    if (options.enough > 0) earlierLimit = std::min(earlierLimit, options.enough - 1);
    window.earlier = search.Side(i, -1, earlierLimit);
    // Stopping at the key before is a real bound; stopping at the level's first pass or
    // at the end of the search is not.
    const bool boundByKeyBefore = earlierLimit == room && !roomEndsAtStart;
    window.earlierOpen = window.earlier == earlierLimit && !boundByKeyBefore;
    long long laterLimit = options.maxShift;
    if (options.enough > 0) laterLimit = std::min(laterLimit, options.enough - 1 - window.earlier);
    window.later = search.Side(i, +1, std::max(0LL, laterLimit));
    window.laterOpen = window.later == laterLimit;
    windows.keys.push_back(window);
  }
  return windows;
}

}  // namespace scamper::levels
