// The level checks on tiny maps: each thing a level needs, and each warning.

#include "level/level_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "level/level_text_reader.hpp"

namespace scamper::levels {
namespace {

// Unreadable text is recorded as a failure before the empty list is returned. Without that, a typo
// in a map would look like a level with nothing to report to the tests that expect no findings.
std::vector<Finding> Check(const std::string& text) {
  auto parsed = ReadLevelText(text);
  if (auto* error = std::get_if<Diagnostic>(&parsed)) {
    ADD_FAILURE() << FormatDiagnostic(*error);
    return {};
  }
  return CheckLevel(LevelOf(std::get<LevelDocument>(parsed)));
}

// Writes one line per finding, such as "error [3, 0]: ...", and an empty string for none. Tests
// can thus compare with "" and have the unexpected findings printed when they fail.
std::string Describe(const std::vector<Finding>& findings) {
  std::ostringstream out;
  for (const Finding& f : findings) {
    out << (f.severity == Severity::error ? "error" : "warning");
    // Findings about the level as a whole, such as a missing start, carry no cell.
    if (f.cell) out << " [" << f.cell->x << ", " << f.cell->y << "]";
    out << ": " << f.message << "\n";
  }
  return out.str();
}

// A level with every kind of piece where it belongs: nothing to report.
constexpr const char* kTidyLevel = R"(layer 0
layer 1 autoon 1
legend
  _ = terrain 39 object 29 layer 1
  ( = object 30 layer 1
  ) = object 31 layer 1
  ~ = object 32 layer 1
  B = terrain 100 object 33 layer 1
  b = terrain 34 layer 1
map
#########################
#.......................#
#.......................#
#.......................#
#.......................#
#.......................#
#.......................#
#.......................#
#.......................#
#.......................#
####....................#
#v~...................b.#
#>.....B...............<#
#......................)#
#S..C...o+E.............#
#(......................#
######_#############^####
)";

// Warnings are described too, so this demands none of either severity. The map is exactly 25 x 17
// cells, the size of the view, because a smaller one would bring a warning of its own.
TEST(LevelChecks, ATidyLevelHasNothingToReport) { EXPECT_EQ(Describe(Check(kTidyLevel)), ""); }

// The game refuses a map whose grids and layers would need more than its memory
// budget; mapc says so first. Layers are the cheap way to get there in a test.
TEST(LevelChecks, AMapOverTheGamesMemoryBudgetIsAnError) {
  // Built directly, since the same level as text would need 30 million layer lines.
  const Level level = MakeLevel(1, 1, std::vector<LayerRecord>(30'000'000), Cell{});
  const std::vector<Finding> findings = CheckLevel(level);
  // The 1 x 1 map is also far smaller than the view, yet the budget error has to be the only
  // finding.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].severity, Severity::error);
  EXPECT_NE(findings[0].message.find("more than the 512 MB a map may use"), std::string::npos)
      << findings[0].message;
}

// One finding that a small map must produce. An empty cell means that the finding must have no
// position, not that any position will do; the fragment need only occur somewhere in the message.
struct Expected {
  const char* name;
  std::string text;
  Severity severity;
  std::optional<CellPosition> cell;
  std::string fragment;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.name; }

// Errors and warnings are two sets of values for this one fixture, so both run through the same
// test body.
class LevelCheckCase : public testing::TestWithParam<Expected> {};

// Looks for one finding that matches in severity, cell and message at once. Further findings are
// ignored, because maps this small also draw others, such as the warning about the view's size.
TEST_P(LevelCheckCase, IsReported) {
  const Expected& expected = GetParam();
  const std::vector<Finding> findings = Check(expected.text);
  bool found = false;
  for (const Finding& f : findings) {
    found = found || (f.severity == expected.severity && f.cell == expected.cell &&
                      f.message.find(expected.fragment) != std::string::npos);
  }
  EXPECT_TRUE(found) << "wanted '" << expected.fragment << "', got:\n" << Describe(findings);
}

// Builds a level text of one layer (plus `header`) around `rows`.
std::string Level(const std::string& rows, const std::string& header = "layer 0\n") {
  // The header must end with a line break, since "map" follows it directly. Passing an empty one
  // gives a level without layers, as the NoLayers case does. From here to the end of the
  // namespace, Level names this function and hides the type.
  return header + "map\n" + rows;
}

constexpr Severity kError = Severity::error;
constexpr Severity kWarning = Severity::warning;
using P = CellPosition;

// One open row lies above the start and one between it and the floor in row 4. The cases below
// vary this shape: a block in the row above or a floor directly underneath is an error, and a
// floor one row further down is a warning.
const std::string kRoom =  // the start at [1, 2]
    "#######\n"
    "#.....#\n"
    "#S...E#\n"
    "#.....#\n"
    "#######\n";

// Positions are [column, row] from 0 at the top left, so the gap in "###.###" is at [3, 0]. In
// OpenBorderCountsTheRest the right edge is open in rows 2, 3 and 4: the finding sits at the
// first, [6, 2], and its message counts the 2 others. In NoRoomAboveTheStart the blocking cell is
// [2, 1], up and to the right of the start, so the room needed is wider than the start's own
// column. The lambda turns the name into part of the test's name, so names must be unique and use
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Errors, LevelCheckCase,
    testing::Values(
        Expected{"NoLayers", Level(kRoom, ""), kError, std::nullopt, "no layers"},
        Expected{"UndeclaredLayer",
                 Level("#####\n#...#\n#S.E#\n#...#\n##b##\n",
                       "layer 0\nlegend\n b = terrain 39 layer 3\n"),
                 kError, P{2, 4}, "layer 3 is not declared; the level has layers 0..0"},
        Expected{"NoStart", Level("#####\n#...#\n#..E#\n#...#\n#####\n"), kError, std::nullopt,
                 "no start tile"},
        Expected{
            "StartOnlyAsTerrain",
            Level("#####\n#...#\n#s.E#\n#...#\n#####\n", "layer 0\nlegend\n s = terrain start\n"),
            kError, std::nullopt, "the one at [1, 2] is terrain"},
        Expected{"NoExit", Level("#####\n#...#\n#S..#\n#...#\n#####\n"), kError, std::nullopt,
                 "no exit tile"},
        Expected{"OpenBorder", Level("###.###\n#.....#\n#S...E#\n#.....#\n#######\n"), kError,
                 P{3, 0}, "top row must block"},
        Expected{"OpenBorderCountsTheRest",
                 Level("#######\n#.....#\n#S...E.\n#......\n#......\n#######\n"), kError, P{6, 2},
                 "(2 more cells of it too)"},
        Expected{"BorderOnASwitchedLayer",
                 Level("#####\n#...#\n#S.E#\n#...#\n#.w.#\n##d##\n",
                       "layer 0\nlayer 1\nlegend\n d = terrain 40 layer 1\n"
                       " w = terrain 39 object 29 layer 1\n"),
                 kError, P{2, 5}, "blocks only while layer 1 is on"},
        Expected{"NoRoomAboveTheStart", Level("#######\n#.#...#\n#S...E#\n#.....#\n#######\n"),
                 kError, P{1, 2}, "cell [2, 1] blocks"},
        Expected{"StartRightOnTheFloor", Level("#######\n#.....#\n#.....#\n#S...E#\n#######\n"),
                 kError, P{1, 3}, "cell [1, 4] blocks"},
        Expected{"CheckpointRightOnTheFloor",
                 Level("#######\n#.....#\n#S....#\n#...CE#\n#######\n"), kError, P{4, 3},
                 "checkpoint at [4, 3] has no room"},
        Expected{"StartAtTheEdge", Level("#S###\n#...#\n#..E#\n#####\n"), kError, P{1, 0},
                 "lies at the edge"}),
    [](const testing::TestParamInfo<Expected>& info) { return info.param.name; });

// A warning about a hazard near a spawn is placed at the spawn, not at the hazard:
// FloorHazardRightAfterTheStart expects [1, 2], and only the message names [3, 4]. Its 11 steps
// make 0.22 s, at 0.02 s a step. SeveralStarts is placed at the extra start, [3, 2], while the
// message names the one that counts. In NoFloorUnderTheStart the floor is three rows below the
// start; two rows, as in kTidyLevel, bring no warning.
INSTANTIATE_TEST_SUITE_P(
    Warnings, LevelCheckCase,
    testing::Values(
        Expected{"SwitchOnLayerZero",
                 Level("#####\n#...#\n#S.E#\n#...#\n##_##\n",
                       "layer 0\nlegend\n _ = terrain 39 object 29\n"),
                 kWarning, P{2, 4}, "floor switch on layer 0"},
        Expected{"FloorHazardInTheAir",
                 Level("#######\n#.....#\n#S.x.E#\n#.....#\n#######\n",
                       "layer 0\nlegend\n x = object 14\n"),
                 kWarning, P{3, 2}, "floor hazard at [3, 2] is not in a floor"},
        Expected{"CeilingHazardInTheOpen", Level("#######\n#.....#\n#S.v.E#\n#.....#\n#######\n"),
                 kWarning, P{3, 2}, "not under a ceiling"},
        Expected{"CeilingHazardInsideTheCeiling",
                 Level("###w###\n#.....#\n#S...E#\n#.....#\n#######\n",
                       "layer 0\nlegend\n w = terrain 39 object 26\n"),
                 kWarning, P{3, 0}, "not under a ceiling"},
        Expected{"LeftWallHazardWithoutWall",
                 Level("#######\n#.....#\n#S.>.E#\n#.....#\n#######\n"), kWarning, P{3, 2},
                 "has no wall on its left"},
        Expected{"RightWallHazardOnTheWrongSide",
                 Level("#######\n#<....#\n#S...E#\n#.....#\n#######\n"), kWarning, P{1, 1},
                 "has no wall on its right"},
        Expected{"WallSwitchWithoutWall",
                 Level("#######\n#.....#\n#S.(.E#\n#.....#\n#######\n",
                       "layer 0\nlayer 1\nlegend\n ( = object 30 layer 1\n"),
                 kWarning, P{3, 2}, "switch for a wall on the left at [3, 2] has no wall"},
        Expected{"CheckpointOverAGap",
                 Level("#######\n#.....#\n#S.C.E#\n#.....#\n#.#..##\n#######\n"), kWarning, P{3, 2},
                 "checkpoint at [3, 2] has no floor under it"},
        Expected{"NoFloorUnderTheStart",
                 Level("#######\n#.....#\n#S...E#\n#.....#\n#.....#\n#######\n"), kWarning, P{1, 2},
                 "start tile at [1, 2] has no floor under it"},
        Expected{"SeveralStarts", Level("#######\n#.....#\n#S.S.E#\n#.....#\n#######\n"), kWarning,
                 P{3, 2}, "only the first one, at [1, 2]"},
        Expected{"MapSmallerThanTheView", Level(kRoom), kWarning, std::nullopt,
                 "the map is 7 x 5 cells, smaller than the 25 x 17 the view shows"},
        Expected{"FloorHazardRightAfterTheStart",
                 Level("#########\n#.......#\n#S......#\n#......E#\n###^#####\n"), kWarning,
                 P{1, 2}, "facing right meets floor hazard at [3, 4] 11 steps (0.22 s) later"},
        Expected{"WallHazardRightAfterACheckpoint",
                 Level("##########\n#........#\n#S....C.<#\n#.......<#\n##########\n"), kWarning,
                 P{6, 2}, "checkpoint at [6, 2]: a player that appears facing right meets"},
        Expected{"CoinAsTerrain",
                 Level("#######\n#.....#\n#S.c.E#\n#.....#\n#######\n",
                       "layer 0\nlegend\n c = terrain coin\n"),
                 kWarning, P{3, 2}, "coin tile 8 as terrain only draws"}),
    [](const testing::TestParamInfo<Expected>& info) { return info.param.name; });

// The findings but the warning that a tiny test map is smaller than the view.
std::vector<Finding> BesidesViewSize(const std::vector<Finding>& findings) {
  // Recognises the warning by its text, so if that wording changes, the warning stays in the list
  // and tests expecting an empty one fail.
  std::vector<Finding> rest;
  for (const Finding& f : findings)
    if (f.message.find("smaller than the 25 x 17 the view shows") == std::string::npos)
      rest.push_back(f);
  return rest;
}

// The map is that of BorderOnASwitchedLayer, with terrain 34 in place of 40 in the bottom row.
// That one tile makes the difference between an error and no finding, even though its layer is
// switched.
TEST(LevelChecks, TwoStateBlocksOnASwitchedLayerStillCloseTheBorder) {
  const std::string text = Level("#####\n#...#\n#S.E#\n#...#\n#.w.#\n##b##\n",
                                 "layer 0\nlayer 1\nlegend\n b = terrain 34 layer 1\n"
                                 " w = terrain 39 object 29 layer 1\n");
  EXPECT_EQ(Describe(BesidesViewSize(Check(text))), "");
}

TEST(LevelChecks, HazardsAreMeasuredFromTheSpawnInStepsOfTheGame) {
  // The start at [1, 2] puts the player's middle at x 12, 4 px above the floor it lands
  // on while it runs right; its object probe (2 px ahead) reaches a floor hazard in
  // column c after about 8c - 14 steps, and the first one it lands on.
  struct Case {
    // The bottom row of the map, 16 characters long like the rows above it.
    const char* floor;
    const char* warning;  // the steps of the first warning, or nothing
  };
  // For column 4 the formula gives 8 * 4 - 14 = 18 steps, or 0.36 s; for column 5 it gives 26,
  // which is no longer reported. For column 2 it would give 2, but the player is still falling
  // then, so the hazard counts from the landing, at 9 steps.
  const Case cases[] = {
      {"##^#############", "facing right meets floor hazard at [2, 4] 9 steps (0.18 s) later"},
      {"####^###########", "facing right meets floor hazard at [4, 4] 18 steps (0.36 s) later"},
      {"#####^##########", ""},  // 26 steps: time enough to react
      {"################", ""},
  };
  for (const Case& c : cases) {
    const std::string text = Level(std::string("################\n#..............#\n") +
                                   "#S.............#\n#.............E#\n" + c.floor + "\n");
    std::string warning;
    for (const Finding& f : Check(text)) {
      // Keeps the part of the message from "facing" up to the phrase about reacting, and only from
      // the first such finding. With none, the string stays empty and matches the cases that
      // expect no warning.
      const auto react = f.message.find(", before a person can react");
      if (react != std::string::npos && warning.empty())
        warning = f.message.substr(f.message.find("facing"), react - f.message.find("facing"));
    }
    // Prints the floor row and the whole list of findings, because the loop runs several maps
    // through one check.
    EXPECT_EQ(warning, c.warning) << c.floor << "\n" << Describe(Check(text));
  }
}

}  // namespace
}  // namespace scamper::levels
