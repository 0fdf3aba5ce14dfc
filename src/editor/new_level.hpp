#pragma once
// A new level as the editor starts one: dirt all around, empty inside, one layer.

#include <string>
#include <string_view>
#include <variant>

#include "level/level_document.hpp"

namespace scamper::editor {

// The size a new level has unless asked otherwise: it fills the game's view.
inline constexpr int kNewLevelWidth = 25;
inline constexpr int kNewLevelHeight = 17;
// Each side of a new level: room for the walls and a cell inside them, and no more
// than a map the game takes.
inline constexpr int kSmallestNewSide = 3;
inline constexpr int kLargestNewSide = 4000;

// The walled level of `width` x `height` cells, its text starting with `comment`; why
// there is none when a side lies outside kSmallestNewSide..kLargestNewSide.
std::variant<levels::LevelDocument, std::string> NewWalledLevel(int width, int height,
                                                                std::string_view comment);

}  // namespace scamper::editor
