#pragma once
// The level list: every entry of the maps folder whose name ends in ".dat",
// in play order, as the game's source of levels.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/level_source.hpp"

namespace scamper {

// Names (without folder) in `folder` that end exactly in ".dat", sorted in
// natural order ignoring case (level2 before level10), ties by byte order.
// Entries are taken by name alone. A folder that is missing or cannot be read
// gives a message naming it and the reason.
std::variant<std::vector<std::string>, std::string> ListLevelFiles(const std::string& folder);

// Natural, case-insensitive order used for the level list.
bool LevelNameLess(const std::string& a, const std::string& b);

// Level files on disk, played in the order given: the game's maps folder, or any
// list of map files. Each file is read when its level is loaded.
class LevelFiles : public LevelSource {
 public:
  explicit LevelFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  // "<folder>/<name>" for each level file of `folder`, in play order. The game needs
  // at least one level, and every entry must be a regular file (a FIFO named x.dat
  // would hang the load): otherwise the message says which folder or entry is wrong.
  static std::variant<LevelFiles, std::string> InFolder(const std::string& folder);

  int Count() const override { return static_cast<int>(paths_.size()); }
  std::string Name(int index) const override { return paths_.at(index); }
  std::optional<MapError> Load(Game& game, int index) const override;

 private:
  std::vector<std::string> paths_;
};

}  // namespace scamper
