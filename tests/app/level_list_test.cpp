/*
 * Checks how a maps folder becomes a list of levels in play order, using real files in temporary
 * folders. The ordering rule is tested through ListLevelFiles and, pair by pair, through
 * LevelNameLess. LevelFiles::InFolder gives either a LevelFiles, whose entries are named and
 * loaded by an index from zero, or a string that says what is wrong with the folder.
 */
#include "app/level_list.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_map.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

TEST(LevelList, TakesExactlyTheDatNamesInNaturalCaseInsensitiveOrder) {
  test::TempDir dir;
  // The suffix must match in exact case, so level1.DAT and level1.Dat are dropped, while .dat
  // passes with nothing before its suffix.
  for (const char* name : {"level10.dat", "level2.dat", "Level3.dat", "level1.dat", "level1.DAT",
                           "level1.Dat", "level1.dat.bak", ".dat", "dat", "notes.txt"}) {
    dir.WriteText(name, "");
  }
  // Listing goes by name alone, so this folder appears in the result; InFolder is what refuses it.
  std::filesystem::create_directory(dir.path() / "bonus.dat");
  EXPECT_EQ(std::get<std::vector<std::string>>(ListLevelFiles(dir.path().string())),
            (std::vector<std::string>{".dat", "bonus.dat", "level1.dat", "level2.dat", "Level3.dat",
                                      "level10.dat"}));
}

TEST(LevelList, TiesFallBackToByteOrder) {
  EXPECT_TRUE(LevelNameLess("A.dat", "a.dat"));
  EXPECT_FALSE(LevelNameLess("a.dat", "A.dat"));
  // Both numbers are 1, so the bytes decide: '0' sorts before '1'.
  EXPECT_TRUE(LevelNameLess("a01.dat", "a1.dat"));
  // Here the values differ, 1 against 2, and win over the bytes, which would put the leading zero
  // first.
  EXPECT_TRUE(LevelNameLess("a1.dat", "a02.dat"));
  EXPECT_TRUE(LevelNameLess("a9.dat", "a10.dat"));
  EXPECT_TRUE(LevelNameLess("a.dat", "a0.dat"));
  // A name is not less than itself, as a sort needs from its comparison.
  EXPECT_FALSE(LevelNameLess("x.dat", "x.dat"));
  // Bytes beyond ASCII come after it, on every platform.
  EXPECT_TRUE(LevelNameLess("z.dat", "\xc3\xa9.dat"));
  // Where char is signed, \xff is -1 and would sort before \x01 unless bytes are compared as
  // unsigned.
  EXPECT_TRUE(LevelNameLess("\x01.dat", "\xff.dat"));
}

// The folder's files are read when their level is loaded, and named by their path.
TEST(LevelList, AFolderIsASourceOfItsFilesInPlayOrder) {
  test::TempDir dir;
  // Written first but listed second. Its five bytes are no complete map, which InFolder does not
  // notice; Load reports it below.
  dir.Write("b.dat", std::vector<std::uint8_t>(5, 0));
  dir.Write("a.dat", test::MapBytes({"###", "#S#", "###"}));
  auto listed = LevelFiles::InFolder(dir.path().string());
  ASSERT_TRUE(std::holds_alternative<LevelFiles>(listed));
  const LevelFiles& files = std::get<LevelFiles>(listed);
  ASSERT_EQ(files.Count(), 2);
  EXPECT_EQ(files.Name(0), dir.path().string() + "/a.dat");
  EXPECT_EQ(files.Name(1), dir.path().string() + "/b.dat");

  Game game;
  // Load returns an optional error, so false means the level was loaded.
  EXPECT_FALSE(files.Load(game, 0));
  EXPECT_EQ(game.mapw, 3);
  const auto error = files.Load(game, 1);
  ASSERT_TRUE(error);
  EXPECT_EQ(FormatMapError(*error), files.Name(1) + ": Error reading from stream");
}

// A level list the game cannot play is refused at once with a message that
// names the folder or the entry.
TEST(LevelList, AnUnusableFolderOrEntryIsNamedAndLeavesNoLevels) {
  test::TempDir dir;
  const std::string folder = dir.path().string();
  dir.WriteText("good/a.dat", "");
  dir.WriteText("empty/notes.txt", "");
  dir.WriteText("file/maps", "");
  // The usable name a.dat beside the bad entry shows that one bad entry refuses the whole folder.
  dir.WriteText("folder/a.dat", "");
  std::filesystem::create_directory(dir.path() / "folder/bonus.dat");
  dir.WriteText("fifo/a.dat", "");
  // Opening a FIFO for reading normally blocks until a writer comes, so it has to be recognised by
  // its type.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo/x.dat").c_str(), 0600), 0);
  dir.WriteText("device/a.dat", "");
  std::filesystem::create_symlink("/dev/zero", dir.path() / "device/zero.dat");
  struct Case {
    std::string folder;
    std::string message;
  };
  for (const Case& c : {
           Case{folder + "/none", folder + "/none: the level folder is missing"},
           Case{folder + "/empty", folder + "/empty: no level files (*.dat) found"},
           Case{folder + "/file/maps", folder + "/file/maps: the level folder cannot be read: "},
           Case{folder + "/folder", folder + "/folder/bonus.dat: is a folder, not a file"},
           Case{folder + "/fifo", folder + "/fifo/x.dat: is a FIFO (named pipe), not a file"},
           Case{folder + "/device", folder + "/device/zero.dat: is a link to a device, not a file"},
       }) {
    const auto listed = LevelFiles::InFolder(c.folder);
    ASSERT_TRUE(std::holds_alternative<std::string>(listed)) << c.folder;
    const std::string& problem = std::get<std::string>(listed);
    // Compares just the start, because the system's own reason follows "cannot be read: ".
    EXPECT_EQ(problem.substr(0, c.message.size()), c.message);
  }
}

TEST(LevelList, AFolderThatCannotBeListedIsCalledUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  test::TempDir dir;
  dir.WriteText("maps/a.dat", "");
  const auto maps = dir.path() / "maps";
  std::filesystem::permissions(maps, std::filesystem::perms::none);
  const auto listed = LevelFiles::InFolder(maps.string());
  // Restored before the assertions: a failed ASSERT returns at once and would leave a folder that
  // cannot be listed or cleared.
  std::filesystem::permissions(maps, std::filesystem::perms::owner_all);
  ASSERT_TRUE(std::holds_alternative<std::string>(listed));
  EXPECT_EQ(std::get<std::string>(listed),
            maps.string() + ": the level folder cannot be read: Permission denied");
}

}  // namespace
}  // namespace scamper
