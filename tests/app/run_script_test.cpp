// A run as the game writes it: its passes folded into a key script that replays them
// pass for pass, and the header saying what it was played against.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content_hash.hpp"
#include "app/key_script.hpp"
#include "app/key_script_writer.hpp"
#include "app/run_header.hpp"
#include "support/test_map.hpp"

namespace scamper {
namespace {

// Turns letters into one pass's keys: "UR" holds Up and Right together, and an empty string is an
// idle pass.
Keys KeysOf(const std::string& letters) {
  Keys keys;
  for (char c : letters) {
    keys.up |= c == 'U';
    keys.down |= c == 'D';
    keys.left |= c == 'L';
    keys.right |= c == 'R';
  }
  return keys;
}

// Joins the pieces the writer hands out. Pass often returns nothing while a fold is still growing,
// so the text is complete only after End has written the last one.
std::string Written(const std::vector<std::string>& passes, bool escape) {
  KeyScriptWriter writer;
  std::string text;
  for (const std::string& pass : passes) text += writer.Pass(KeysOf(pass));
  return text + writer.End(escape);
}

TEST(KeyScriptWriter, FoldsEqualPassesAndReplaysThemPassForPass) {
  // Indexes here start at 0 while the timeline counts passes from 1, so passes[3] is pass 4. The
  // idle run from index 5 to 118 is 114 passes long and is split into 50 + 50 + 14.
  std::vector<std::string> passes(120, "");
  passes[0] = "L";
  passes[3] = "UR";
  passes[4] = "UR";
  passes[119] = "D";
  const std::string text = Written(passes, true);
  EXPECT_EQ(text, "L\n. *2\nUR *2\n. *50\n. *50\n. *14\nD\nE\n");

  auto parsed = ParseKeyScript(text);
  ASSERT_TRUE(std::holds_alternative<KeyScript>(parsed));
  const KeyTimeline timeline = TimelineOf(std::get<KeyScript>(parsed));
  // The closing E marks Escape and adds no pass.
  EXPECT_EQ(timeline.passes, 120);
  EXPECT_TRUE(timeline.endsWithEscape);
  std::vector<long long> pressed;
  for (const KeyPress& press : timeline.presses) pressed.push_back(press.pass);
  // A fold is unrolled again: "UR *2" gives presses at 4 and 5, and idle passes give none.
  EXPECT_EQ(pressed, (std::vector<long long>{1, 4, 5, 120}));
}

TEST(KeyScriptWriter, WritesEachFoldOnceItEndsOrLastsASecond) {
  KeyScriptWriter writer;
  EXPECT_EQ(writer.Pass(KeysOf("")), "");
  // One pass came before and the loop adds kLongestFold - 2, so the next call fills the fold. It
  // is still held back, and the call after that writes it and opens a new one.
  for (int i = 2; i < KeyScriptWriter::kLongestFold; ++i) EXPECT_EQ(writer.Pass({}), "");
  EXPECT_EQ(writer.Pass({}), "");
  EXPECT_EQ(writer.Pass({}), ". *50\n") << "a second of equal passes is written";
  // The new fold holds a single idle pass, which is written without a count.
  EXPECT_EQ(writer.Pass(KeysOf("L")), ".\n");
  EXPECT_EQ(writer.End(false), "L\n") << "a game closed has no Escape";
}

// Run headers store these strings and levels are matched by them, so a change in the prefix,
// digits or algorithm would make unchanged levels look changed.
TEST(ContentHash, IsFnv1a64) {
  EXPECT_EQ(ContentHash(""), "fnv1a64:cbf29ce484222325");
  EXPECT_EQ(ContentHash("a"), "fnv1a64:af63dc4c8601ec8c");
  EXPECT_EQ(ContentHash("foobar"), "fnv1a64:85944171f73967e8");
}

TEST(RunHeader, ReadsBackWhatItWrites) {
  // The spaces in the game path and in the first level name check that a value runs to the end of
  // its line.
  RunHeader header{"0.1",
                   "2025-06-01T10:20:30Z",
                   "/games/my scamper",
                   {{"fnv1a64:0123456789abcdef", "maps/level 1.dat"},
                    {"fnv1a64:fedcba9876543210", "maps/level2.dat"}}};
  const std::string text = FormatRunHeader(header) + "L\n. *3\n# a comment\n";
  const auto read = ParseRunHeader(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, "0.1");
  EXPECT_EQ(read->date, "2025-06-01T10:20:30Z");
  EXPECT_EQ(read->game, "/games/my scamper");
  ASSERT_EQ(read->levels.size(), 2u);
  EXPECT_EQ(read->levels[0].name, "maps/level 1.dat");
  EXPECT_EQ(read->levels[1].hash, "fnv1a64:fedcba9876543210");
  EXPECT_TRUE(std::holds_alternative<KeyScript>(ParseKeyScript(text))) << "a header is comments";
}

TEST(RunHeader, IsOnlyWhereTheScriptStartsAsARun) {
  EXPECT_FALSE(ParseRunHeader(""));
  EXPECT_FALSE(ParseRunHeader("L\n# scamper run\n"));
  EXPECT_FALSE(ParseRunHeader("# my script\n# game /x\nL\n"));
  // Windows line ends are accepted. The level line has no space between a hash and a name, so it
  // yields no entry.
  const auto bare = ParseRunHeader("# scamper run\r\n# level nospace\nL\n# game /late\n");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->game) << "the header ends where the passes begin";
  EXPECT_TRUE(bare->levels.empty());
  // A value holding a newline is left out whole: its second half would start a line without '#'
  // and be read as part of the script.
  RunHeader broken{"0.1", "d", "/a\nb", {{"h", "x\ny"}}};
  EXPECT_EQ(FormatRunHeader(broken), "# scamper run\n# version 0.1\n# date d\n");
}

// Stamps a game folder of two levels in SetUp, then lets each test change the folder or the stamps
// and ask Mismatch for the first difference. The rooms differ in width, so their bytes and hashes
// differ too.
class LevelStamps : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("maps/level1.dat", test::MapBytes(test::EnclosedRoom(4, 4)));
    dir.Write("maps/level2.dat", test::MapBytes(test::EnclosedRoom(5, 4)));
    auto stamped = StampLevels(dir.path().string());
    ASSERT_TRUE((std::holds_alternative<std::vector<LevelStamp>>(stamped)));
    stamps = std::get<std::vector<LevelStamp>>(stamped);
  }
  std::optional<std::string> Mismatch() { return MismatchedLevel(stamps, dir.path().string()); }

  test::TempDir dir;
  std::vector<LevelStamp> stamps;
};

TEST_F(LevelStamps, NameEachLevelFromTheGameFolderWithItsHash) {
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_EQ(stamps[0].name, "maps/level1.dat");
  const test::Bytes bytes = test::MapBytes(test::EnclosedRoom(4, 4));
  // The hash covers the file's raw bytes, not the parsed map.
  EXPECT_EQ(stamps[0].hash, ContentHash(std::string(bytes.begin(), bytes.end())));
  EXPECT_EQ(Mismatch(), std::nullopt);
}

TEST_F(LevelStamps, TellWhichLevelIsNotTheRunsOne) {
  const std::string game = dir.path().string();
  const std::string added = dir.Write("maps/level3.dat", test::MapBytes(test::EnclosedRoom(6, 4)));
  EXPECT_EQ(Mismatch(), "level maps/level3.dat of " + game + " was not in the run's game");
  // Removed again so that the next mismatch can come only from the changed bytes of level2.
  std::filesystem::remove(added);
  dir.Write("maps/level2.dat", test::MapBytes(test::EnclosedRoom(6, 4)));
  EXPECT_EQ(Mismatch(),
            "level maps/level2.dat is not the one the run was played on (its bytes changed)");
  stamps.push_back({"fnv1a64:0", "maps/gone.dat"});
  // Drops level2's stamp, leaving level1 and gone. The second names now disagree, and the message
  // counts that place from 1.
  stamps.erase(stamps.begin() + 1);
  EXPECT_EQ(Mismatch(), "level maps/gone.dat of the run is not level 2 of " + game);
}

}  // namespace
}  // namespace scamper
