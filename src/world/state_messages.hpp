#pragma once
// The message lines a waiting state shows over the map, placed by hand on the canvas
// (world/screen.hpp), and the text cell the game's font draws each character in. The
// renderer draws them; the level checks keep what matters out from under them.

#include <span>
#include <string_view>

#include "world/game.hpp"

namespace scamper {

inline constexpr int kTextCellWidth = 8;    // px, also the advance
inline constexpr int kTextCellHeight = 16;  // px

struct MessageLine {
  std::string_view text;
  float x, y;  // canvas px of the first character's cell
};

// A rectangle of canvas pixels: x <= px < x + width, y <= py < y + height.
struct CanvasRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The lines of `state`'s message; the states with no message show none.
std::span<const MessageLine> MessageLines(GameState state);

// The canvas pixels the line's character cells cover.
CanvasRect RectOf(const MessageLine& line);

}  // namespace scamper
