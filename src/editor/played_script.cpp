/*
 * Picks a scripted run's keys by its pass count and decides when to end it.
 */
#include "editor/played_script.hpp"

#include "app/main_pass.hpp"

namespace scamper::editor {
namespace {

constexpr long long kWatchedAfterExit = kPassesPerSecond;

}  // namespace

Keys PlayedScript::Next(const PlayTest& run, Keys pressed) const {
  if (keys_.empty()) return pressed;
  // Passes() counts passes already played, so it is the index of the next one: 0 before the first.
  const auto pass = static_cast<std::size_t>(run.Passes());
  return pass < keys_.size() ? keys_[pass] : Keys{};
}

bool PlayedScript::Over(const PlayTest& run) {
  if (keys_.empty()) return false;
  // Counted here because Passes() stands still once the run is cleared.
  if (run.Cleared()) ++clearedFor_;
  return clearedFor_ > kWatchedAfterExit ||
         run.Passes() > static_cast<long long>(keys_.size()) + kWatchedAfterExit;
}

}  // namespace scamper::editor
