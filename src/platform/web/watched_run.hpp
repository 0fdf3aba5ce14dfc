#pragma once
// A run file dropped on the page, played in place of the page's keys: its passes
// are fed to the game's key state one pass at a time, at the game's pace.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "app/key_script.hpp"
#include "platform/key_state.hpp"

namespace scamper {

// The run's key script; or why it cannot be played on this page: a script with a
// mistake, or a run recorded on levels other than the page's.
std::variant<KeyScript, std::string> ReadRunForPage(std::string_view text, const std::string& name);

class WatchedRun {
 public:
  explicit WatchedRun(KeyScript script) : script_(std::move(script)) {}

  // Feeds the next pass's keys to `keys`: its arrows pressed, or Escape held.
  // False when the run has no pass left.
  bool FeedPass(KeyState& keys);

 private:
  KeyScript script_;
  std::size_t next_ = 0;  // the script's line being played
  long long played_ = 0;  // passes of it already played
};

}  // namespace scamper
