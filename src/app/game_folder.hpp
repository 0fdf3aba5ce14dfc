#pragma once
// Where the game's data (gfx.png, icon.png, maps/) lies, seen from a program of the game:
// beside it in the build's game folder, or in the install's data folder, reached from the
// program's folder so that an install moved elsewhere as a whole still works.

#include <filesystem>

namespace scamper {

// `programFolder` itself when it holds the sheet (kSheetFile), else the install's data
// folder when that does, else `programFolder` (where loading the sheet then reports it
// missing).
std::filesystem::path FindGameFolder(const std::filesystem::path& programFolder);

}  // namespace scamper
