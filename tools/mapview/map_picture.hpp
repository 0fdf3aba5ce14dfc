#pragma once
// Draws a whole level, every cell, onto a canvas of its own size in map pixels, and
// marks where the player first appears.

#include <optional>
#include <string>

#include "render/canvas.hpp"
#include "render/sheet.hpp"
#include "world/level_file.hpp"

namespace scamper::levels {

// The clock the picture is drawn at: every looping tile shows its first frame, as at
// clock 0, and the one-shot tiles (the empty tile among them) have finished.
inline constexpr int kPictureClock = 40;

// Draws `level` in map pixels (8 per cell) at `clock`, terrain then object per cell.
// Fails, drawing nothing, when a cell names a layer the level does not have.
std::optional<std::string> DrawLevel(Canvas& canvas, const Level& level, const Sheets& sheets,
                                     int clock);

}  // namespace scamper::levels
