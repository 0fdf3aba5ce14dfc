/*
 * Spreads one deep check over many short calls by keeping its search alive between them. Step
 * resumes the search, and the call that sees it end stores the findings and frees it.
 */
#include "editor/sliced_deep_check.hpp"

#include "level/deep_check.hpp"

namespace scamper::editor {

SlicedDeepCheck::SlicedDeepCheck(const levels::LevelDocument& document)
    : level_(DeepCheckGame(document)) {
  // Without a game there is nothing to search, so the check is done at once with no findings.
  if (level_)
    search_ = std::make_unique<solver::LevelSearch>(*level_);
  else
    done_ = true;
}

// Defaulted here because destroying the unique_ptr needs LevelSearch's full definition.
SlicedDeepCheck::~SlicedDeepCheck() = default;
SlicedDeepCheck::SlicedDeepCheck(SlicedDeepCheck&&) noexcept = default;
SlicedDeepCheck& SlicedDeepCheck::operator=(SlicedDeepCheck&&) noexcept = default;

bool SlicedDeepCheck::Step(std::chrono::steady_clock::time_point deadline) {
  if (done_) return true;
  solver::SearchLimits limits = DeepCheckLimits();
  limits.deadline = deadline;
  if (search_->Run(limits) == solver::SearchStatus::stopped) return false;
  // The findings without the deadline: a soft lock half confirmed would go untold.
  states_ = search_->States().Size();
  findings_ = FindingsOfSolver(solver::FindingsOf(*level_, *search_, DeepCheckLimits()));
  search_.reset();
  done_ = true;
  return true;
}

std::size_t SlicedDeepCheck::States() const { return search_ ? search_->States().Size() : states_; }

}  // namespace scamper::editor
