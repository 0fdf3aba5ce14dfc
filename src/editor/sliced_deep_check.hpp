#pragma once
// The solver's deep check run a slice at a time on the caller's own thread (the web page,
// which has no threads, runs a slice each frame): each Step searches until a deadline
// and goes on where the last one stopped; once the search is over, the findings are
// worked out in that same Step (bounded by the deep check's own budgets). The findings
// are those of DeepCheckFindings, under the same state limit.

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "editor/findings.hpp"
#include "world/game.hpp"

namespace scamper::editor {

class SlicedDeepCheck {
 public:
  explicit SlicedDeepCheck(const levels::LevelDocument& document);
  ~SlicedDeepCheck();
  SlicedDeepCheck(SlicedDeepCheck&&) noexcept;
  SlicedDeepCheck& operator=(SlicedDeepCheck&&) noexcept;

  // Searches until `deadline`, then finds once the search is over; true once done.
  bool Step(std::chrono::steady_clock::time_point deadline);
  bool Done() const { return done_; }
  // What the check found, once done (nothing before, and nothing for a level without a
  // start or an exit, which the level checks tell).
  const std::vector<Finding>& Findings() const { return findings_; }
  // The states the search holds so far.
  std::size_t States() const;

 private:
  std::optional<Game> level_;
  std::unique_ptr<solver::LevelSearch> search_;
  std::vector<Finding> findings_;
  std::size_t states_ = 0;  // once done
  bool done_ = false;
};

}  // namespace scamper::editor
