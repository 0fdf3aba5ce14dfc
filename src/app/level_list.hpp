#pragma once
// The level list: every entry of the maps folder whose name ends in ".dat",
// in play order.

#include <string>
#include <vector>

namespace scamper {

// Names (without folder) in `folder` that end exactly in ".dat", sorted in
// natural order ignoring case (level2 before level10), ties by byte order.
// A folder that is missing or unreadable gives an empty list.
std::vector<std::string> ListLevelFiles(const std::string& folder);

// Natural, case-insensitive order used for the level list.
bool LevelNameLess(const std::string& a, const std::string& b);

struct Game;

namespace App {

// Fills game.maps with "<folder>/<name>" for each level file, and levelcount.
void LoadMaps(Game& game, const std::string& folder);

}  // namespace App
}  // namespace scamper
