#pragma once
// The game's data files, which every program of the game reads from a game folder
// (found by app/game_folder.hpp): the sprite sheet, the window's icon and the maps.

#include <filesystem>
#include <string>

namespace scamper {

inline constexpr const char* kSheetFile = "gfx.png";
inline constexpr const char* kIconFile = "icon.png";  // the window's icon, where there is a window
inline constexpr const char* kMapsFolder = "maps";

struct GameFiles {
  std::string sheet;
  std::string icon;
  std::string maps;  // the folder of the level files
};

// The game's files in `folder`; an empty folder names them in the working directory.
inline GameFiles GameFilesIn(const std::filesystem::path& folder) {
  return {(folder / kSheetFile).string(), (folder / kIconFile).string(),
          (folder / kMapsFolder).string()};
}

}  // namespace scamper
