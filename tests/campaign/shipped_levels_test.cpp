// Every shipped level: clean by the checks, compiled by the build, and loadable by the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "level/level_checks.hpp"
#include "level/level_text_reader.hpp"
#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/game.hpp"
#include "world/level_codec.hpp"
#include "world/map_loader.hpp"

namespace scamper::levels {
namespace {

namespace fs = std::filesystem;

// The iterator does not descend into subfolders and yields entries in no set order, so the list is
// sorted to make test runs and their traces repeatable.
std::vector<fs::path> LevelSources() {
  std::vector<fs::path> sources;
  // CMakeLists.txt shares the levels' extension and has to be excluded by name.
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
      sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

// Binary mode keeps every byte as stored, which the comparison with EncodeLevel below relies on. A
// file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The other tests loop over this list and would pass without checking anything if it were empty.
TEST(ShippedLevels, ThereAreSome) { EXPECT_GE(LevelSources().size(), 2u); }

TEST(ShippedLevels, PassEveryCheckWithoutAWarning) {
  for (const fs::path& source : LevelSources()) {
    SCOPED_TRACE(source.filename().string());
    auto parsed = ReadLevelText(Slurp(source), source.string());
    // The assertion leaves the test before the std::get below could throw. Its message is built
    // only on failure, when the variant does hold a Diagnostic.
    ASSERT_TRUE(std::holds_alternative<LevelDocument>(parsed))
        << FormatDiagnostic(std::get<Diagnostic>(parsed));
    const Level level = LevelOf(std::get<LevelDocument>(parsed));
    // ADD_FAILURE does not stop the test, so one run reports the findings of all levels.
    for (const Finding& finding : CheckLevel(level)) ADD_FAILURE() << finding.message;
    EXPECT_GE(level.width, 30);
    EXPECT_LE(level.width, 60);
  }
}

TEST(ShippedLevels, AreBuiltIntoTheGameFolderAndLoad) {
  const char* gameDir = std::getenv("SCAMPER_GAME_DIR");
  ASSERT_NE(gameDir, nullptr);
  for (const fs::path& source : LevelSources()) {
    SCOPED_TRACE(source.filename().string());
    const fs::path built = fs::path(gameDir) / "maps" / source.filename().replace_extension(".dat");
    ASSERT_TRUE(fs::exists(built)) << built;
    const std::string bytes = Slurp(built);
    const Level level = LevelOf(std::get<LevelDocument>(ReadLevelText(Slurp(source))));
    // The conversion to std::uint8_t matters where char is signed: a stored byte 0xFF reads as -1
    // and becomes 255 again.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), EncodeLevel(level));

    Game game;
    auto error = Engine::Load(game, built.string());
    EXPECT_FALSE(error.has_value()) << FormatMapError(*error);
    EXPECT_EQ(game.mapw, level.width);
  }
}

// The starter levels are meant to be played: a key script takes the game through both of
// them, jumps, pit, spin jump and all, to the end of the game.
TEST(ShippedLevels, TheStarterLevelsCanBePlayedToTheEnd) {
  const char* gameDir = std::getenv("SCAMPER_GAME_DIR");
  ASSERT_NE(gameDir, nullptr);
  test::TempDir game;
  fs::create_directory(game.path() / "maps");
  // With just these two maps in the temporary folder, the expected "/2" totals do not depend on
  // how many levels ship.
  for (const char* name : {"01-first-steps.dat", "02-coins-and-spin.dat"})
    fs::copy_file(fs::path(gameDir) / "maps" / name, game.path() / "maps" / name);

  const test::ToolRun run = test::RunTool("replay", {game.path().string(), STARTER_LEVELS_KEYS});
  ASSERT_EQ(run.status, 0) << run.err;
  // Level 1 is cleared, level 2 is won with the coins along the way.
  EXPECT_NE(run.out.find("state 2 level 1/2"), std::string::npos);
  const auto last = run.out.rfind("\npass ");
  ASSERT_NE(last, std::string::npos);
  // With the match at 100 and the next newline at 140, this takes 39 characters from 101. Without
  // a closing newline the count is huge and substr stops at the end of the output.
  const std::string lastPass = run.out.substr(last + 1, run.out.find('\n', last + 1) - last - 1);
  EXPECT_NE(lastPass.find("state 4 level 2/2 lives 10 coins 13"), std::string::npos) << lastPass;
}

}  // namespace
}  // namespace scamper::levels
