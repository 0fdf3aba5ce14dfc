/*
 * Turns a run's text into a key script, or a message saying why not, and then feeds that script
 * out one pass at a time. Levels are compared before the script is parsed, so a mismatch is what
 * gets reported even if the script also has a mistake.
 */
#include "platform/web/watched_run.hpp"

#include <optional>

#include "app/run_header.hpp"
#include "platform/web/page_run.hpp"

namespace scamper {

std::variant<KeyScript, std::string> ReadRunForPage(std::string_view text,
                                                    const std::string& name) {
  // A script written by hand has no header: it plays on whatever levels there are.
  if (const std::optional<RunHeader> header = ParseRunHeader(text)) {
    if (auto mismatch = MismatchedLevel(header->levels, kPageGameFolder)) {
      return name + ": this run cannot be played on this page: " + *mismatch;
    }
  }
  auto parsed = ParseKeyScript(text, name);
  if (auto* mistake = std::get_if<Diagnostic>(&parsed)) return FormatDiagnostic(*mistake);
  return std::get<KeyScript>(std::move(parsed));
}

bool WatchedRun::FeedPass(KeyState& keys) {
  if (next_ >= script_.size()) return false;
  const ScriptPass& pass = script_[next_];
  if (pass.escape) {
    // Left down, because LiveGame::Pass checks IsHeld for Escape after this returns.
    keys.KeyDown(GameKey::escape, false);
  } else {
    const std::pair<bool, GameKey> arrows[] = {{pass.keys.up, GameKey::up},
                                               {pass.keys.down, GameKey::down},
                                               {pass.keys.left, GameKey::left},
                                               {pass.keys.right, GameKey::right}};
    for (const auto& [pressed, key] : arrows) {
      if (!pressed) continue;
      keys.KeyDown(key, false);
      // Released at once so that the arrow is not held into the next pass; a repeated line presses
      // it anew.
      keys.KeyUp(key);
    }
  }
  // With a repeat of 3, played_ reaches 3 on the third call, which moves on to the next line.
  if (++played_ >= pass.repeat) {
    ++next_;
    played_ = 0;
  }
  return true;
}

}  // namespace scamper
