#pragma once
// Loads the sprite sheet once and cuts it into the game's 8x8 and 16x16 cells.

#include <string>
#include <variant>

#include "render/sheet.hpp"

namespace scamper {

// Decodes the PNG at `path` and cuts it both ways. An image without 256 whole
// 8x8 cells and 22 whole 16x16 cells is refused with a message naming its size.
std::variant<Sheets, std::string> LoadSheets(const std::string& path);

// Cuts an already decoded image; the message (without file name) says why not.
std::variant<Sheets, std::string> CutSheets(Image image);

}  // namespace scamper
