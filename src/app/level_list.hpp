#pragma once
// The level list: every entry of the maps folder whose name ends in ".dat",
// in play order.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scamper {

// Names (without folder) in `folder` that end exactly in ".dat", sorted in
// natural order ignoring case (level2 before level10), ties by byte order.
// Entries are taken by name alone. A folder that is missing or cannot be read
// gives a message naming it and the reason.
std::variant<std::vector<std::string>, std::string> ListLevelFiles(const std::string& folder);

// Natural, case-insensitive order used for the level list.
bool LevelNameLess(const std::string& a, const std::string& b);

struct Game;

namespace App {

// Fills game.maps with "<folder>/<name>" for each level file, and levelcount.
// The game needs at least one level, and every entry must be a regular file
// (a FIFO named x.dat would hang the load): otherwise the message says which
// folder or entry is wrong, and the list is left empty.
std::optional<std::string> LoadMaps(Game& game, const std::string& folder);

}  // namespace App
}  // namespace scamper
