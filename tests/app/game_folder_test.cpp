// Where the programs find the game's data: beside themselves in the build's game folder,
// or in the install's data folder, reached from their own folder wherever the install lies.

#include "app/game_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_map.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
  const char* what;
  std::vector<std::string> sheets;  // where gfx.png lies, relative to the install's root
  const char* program;              // the program's folder
  const char* expected;             // the folder chosen
};

TEST(GameFolder, PrefersTheProgramsFolderThenTheInstallsDataFolder) {
  const FolderCase cases[] = {
      {"build's game folder", {"build/game/gfx.png"}, "build/game", "build/game"},
      {"installed", {"usr/share/games/scamper/gfx.png"}, "usr/games", "usr/share/games/scamper"},
      {"installed under another prefix",
       {"home/me/.local/share/games/scamper/gfx.png"},
       "home/me/.local/games",
       "home/me/.local/share/games/scamper"},
      {"a sheet beside the program wins",
       {"usr/games/gfx.png", "usr/share/games/scamper/gfx.png"},
       "usr/games",
       "usr/games"},
      {"no sheet anywhere", {}, "usr/games", "usr/games"},
  };
  for (const FolderCase& c : cases) {
    const test::TempDir root;
    fs::create_directories(root.path() / c.program);
    for (const std::string& sheet : c.sheets) {
      fs::create_directories((root.path() / sheet).parent_path());
      root.WriteText(sheet, "a sheet");
    }
    const fs::path found = FindGameFolder(root.path() / c.program);
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(root.path() / c.expected))
        << c.what;
  }
}

}  // namespace
}  // namespace scamper
