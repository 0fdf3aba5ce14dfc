/*
 * Plays one pass at a time: takes the pressed arrows, advances the game and draws it only if that
 * succeeded. Leaving is checked first, so such a pass takes no presses and is not counted.
 */
#include "platform/session.hpp"

#include <utility>

#include "app/main_pass.hpp"
#include "app/scripted_run.hpp"
#include "render/engine_draw.hpp"

namespace scamper {

Session::Session(std::unique_ptr<const LevelSource> levels, Sheets sheets)
    : levels_(std::move(levels)), sheets_(std::move(sheets)) {
  App::NewGame(game_);
}

PassOutcome Session::Pass(Canvas& canvas, bool closeRequested) {
  if (keys_.IsHeld(GameKey::escape) || closeRequested) return {PassEnd::left, {}, {}};
  const Keys keys = keys_.TakePressedArrows();
  // Counted before the pass runs, so the trace numbers passes from 1.
  ++passes_;
  const auto error = trace_ != nullptr ? TracedPass(game_, *levels_, keys, passes_, trace_)
                                       : App::RunPass(game_, *levels_, keys);
  if (error) {
    return {PassEnd::failed, keys, FormatMapError(*error)};
  }
  Engine::Draw(game_, canvas, sheets_);
  return {PassEnd::played, keys, {}};
}

}  // namespace scamper
