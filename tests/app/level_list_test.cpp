#include "app/level_list.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

TEST(LevelList, TakesExactlyTheDatNamesInNaturalCaseInsensitiveOrder) {
  test::TempDir dir;
  for (const char* name : {"level10.dat", "level2.dat", "Level3.dat", "level1.dat", "level1.DAT",
                           "level1.Dat", "level1.dat.bak", ".dat", "dat", "notes.txt"}) {
    dir.WriteText(name, "");
  }
  std::filesystem::create_directory(dir.path() / "bonus.dat");
  EXPECT_EQ(ListLevelFiles(dir.path().string()),
            (std::vector<std::string>{".dat", "bonus.dat", "level1.dat", "level2.dat", "Level3.dat",
                                      "level10.dat"}));
}

TEST(LevelList, TiesFallBackToByteOrder) {
  EXPECT_TRUE(LevelNameLess("A.dat", "a.dat"));
  EXPECT_FALSE(LevelNameLess("a.dat", "A.dat"));
  EXPECT_TRUE(LevelNameLess("a01.dat", "a1.dat"));
  EXPECT_TRUE(LevelNameLess("a1.dat", "a02.dat"));
  EXPECT_TRUE(LevelNameLess("a9.dat", "a10.dat"));
  EXPECT_TRUE(LevelNameLess("a.dat", "a0.dat"));
  EXPECT_FALSE(LevelNameLess("x.dat", "x.dat"));
  // Bytes beyond ASCII come after it, on every platform.
  EXPECT_TRUE(LevelNameLess("z.dat", "\xc3\xa9.dat"));
  EXPECT_TRUE(LevelNameLess("\x01.dat", "\xff.dat"));
}

TEST(LevelList, MissingFolderGivesNoLevels) {
  Game game;
  App::LoadMaps(game, "/nonexistent/scamper/maps");
  EXPECT_TRUE(game.maps.empty());
  EXPECT_EQ(game.levelcount, 0);
}

TEST(LevelList, LoadMapsKeepsTheFolderInThePaths) {
  test::TempDir dir;
  dir.WriteText("b.dat", "");
  dir.WriteText("a.dat", "");
  Game game;
  App::LoadMaps(game, dir.path().string());
  EXPECT_EQ(game.levelcount, 2);
  EXPECT_EQ(game.maps[0], dir.path().string() + "/a.dat");
}

}  // namespace
}  // namespace scamper
