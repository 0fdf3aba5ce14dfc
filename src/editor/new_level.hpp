#pragma once
// A new level to draw on: its size the author picks, walled all round.

#include "level/level_document.hpp"

namespace scamper::editor {

inline constexpr int kSmallestNewSide = 3;
inline constexpr int kLargestNewSide = 4000;
// Without a size given, a new level fills the game's view.
inline constexpr int kDefaultNewWidth = 25;
inline constexpr int kDefaultNewHeight = 17;

// A level of `width` x `height` cells (each kSmallestNewSide..kLargestNewSide): dirt all
// around, empty inside.
levels::LevelDocument NewLevel(int width, int height);

}  // namespace scamper::editor
