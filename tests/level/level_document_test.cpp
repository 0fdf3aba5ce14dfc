// The level as its author wrote it: read and written back byte for byte, the canonical
// form, and edits that rewrite only the lines they touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "level/level_edits.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/level_codec.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

namespace fs = std::filesystem;

// A text that doesn't parse fails the test with the diagnostic and the text itself, then gives an
// empty document so the caller can go on. The move takes the document out of the variant without
// copying its lines.
LevelDocument Read(const std::string& text) {
  auto parsed = ReadLevelText(text);
  if (auto* error = std::get_if<Diagnostic>(&parsed)) {
    ADD_FAILURE() << FormatDiagnostic(*error) << "\n" << text;
    return {};
  }
  return std::get<LevelDocument>(std::move(parsed));
}

// Goes through the parsed document: read, bring into the canonical form, write. What the tests see
// is therefore the work of all three steps together.
std::string Formatted(const std::string& text) { return WriteLevelText(CanonicalForm(Read(text))); }

// Sorted, so that failures are listed in the same order on each machine. CMakeLists.txt shares the
// levels' extension and has to be left out by name.
std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> levels;
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
      levels.push_back(entry.path());
  std::sort(levels.begin(), levels.end());
  return levels;
}

// Read in binary mode, because translated line breaks would hide a lost or added CR from the
// comparisons.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Texts laid out every way the reader accepts.
const std::vector<std::string> kOddTexts = {
    "layer 0\nmap\n#S.E#\n",
    "\xEF\xBB\xBF# with a byte-order mark\r\nlayer 0\r\nmap\r\n#S.E#\r\n",
    "layer 0\nmap\n#S.E#",  // no line break at the end
    "\n\n  # indented comment \t\nlayer   0  autoon 1   ground 2#tight comment\n"
    "trailing 0A ff\ntrailing\n\n\nlegend   # the legend\n\t\n#=terrain 44\n"
    "  x=object coin flag 3 terrain 34 layer 1   \n  # walls\nmap\n\n\n#x.S\n####\n\n\n",
    "layer 0\nlegend\n  \xc3\xa9 = terrain grass-top-left\t# a tab before me\nmap  # rows\n"
    "\xc3\xa9S.E\n",
};

// No formatting takes place here: the document must hold on to whatever the text contains,
// including blank lines, spacing and comments, or the written bytes would differ.
TEST(LevelDocument, ReadingAndWritingGivesBackTheSameBytes) {
  for (const fs::path& level : ShippedLevels()) {
    const std::string text = Slurp(level);
    EXPECT_EQ(WriteLevelText(Read(text)), text) << level;
  }
  // The hand-written texts add a byte-order mark, CR LF line breaks, a last line without a break,
  // and tabs.
  for (const std::string& text : kOddTexts) EXPECT_EQ(WriteLevelText(Read(text)), text);
}

// Equal text means that formatting would change nothing. The failure message gives the command
// that rewrites the level in place.
TEST(LevelDocument, EveryShippedLevelIsInTheCanonicalForm) {
  for (const fs::path& level : ShippedLevels()) {
    const std::string text = Slurp(level);
    EXPECT_EQ(Formatted(text), text) << level << ": run mapc format " << level.filename().string()
                                     << " " << level.filename().string();
  }
}

// The cases pick texts by their index in kOddTexts, so new ones belong at its end; putting one
// earlier would shift the expectations.
TEST(LevelDocument, TheCanonicalFormIsTheDocumentedLayout) {
  EXPECT_EQ(Formatted(kOddTexts[1]),
            "# with a byte-order mark\nlayer 0 ground 0 autoon 0\nmap\n#S.E#\n");
  EXPECT_EQ(Formatted(kOddTexts[2]), "layer 0 ground 0 autoon 0\nmap\n#S.E#\n");
  // Missing settings are filled in and put in a fixed order, hex digits become lower case, and
  // tile numbers become words, as 44 becomes dirt. Terrain moves ahead of the object and keeps its
  // own layer, while the flag goes last. Runs of blank lines shrink to one, and those at the
  // start, inside the map and at the end disappear. The tight comment stays at column 30: the
  // rewritten line is 25 characters long and gets 5 spaces.
  EXPECT_EQ(Formatted(kOddTexts[3]),
            "# indented comment\n"
            "layer 0 ground 2 autoon 1     #tight comment\n"
            "trailing 0a ff\n"
            "trailing\n"
            "\n"
            "legend   # the legend\n"
            "\n"
            "  # = terrain dirt\n"
            "  x = terrain block-red layer 1 object coin flag 3\n"
            "  # walls\n"
            "map\n"
            "#x.S\n"
            "####\n");
  // The legend character takes two bytes in UTF-8 but is one character and one cell, so the row is
  // four cells wide.
  EXPECT_EQ(Formatted(kOddTexts[4]),
            "layer 0 ground 0 autoon 0\n"
            "legend\n"
            "  \xc3\xa9 = terrain grass-top-left  # a tab before me\n"
            "map  # rows\n"
            "\xc3\xa9S.E\n");
}

// Formatting a second time must change nothing. Since the texts themselves differ, the meaning is
// compared through the encoded levels.
TEST(LevelDocument, TheCanonicalFormIsStableAndMeansTheSameLevel) {
  for (const std::string& text : kOddTexts) {
    const std::string once = Formatted(text);
    EXPECT_EQ(Formatted(once), once);
    EXPECT_EQ(EncodeLevel(LevelOf(Read(once))), EncodeLevel(LevelOf(Read(text)))) << once;
  }
}

// The first comment starts at column 32. Its line grows from 16 to 28 characters, so 4 spaces hold
// the column. The second starts at column 43, but its line grows to 59 characters, so the comment
// moves behind it after two spaces.
TEST(LevelDocument, AnEndOfLineCommentKeepsItsColumnWhileTheLineLeavesRoom) {
  const std::string text =
      "layer 0\nlegend\n"
      "  a = terrain 39                # short enough\n"
      "  b = terrain 34 layer 1 object 29 layer 1 # no room left\n"
      "map\nab\n";
  EXPECT_EQ(Formatted(text),
            "layer 0 ground 0 autoon 0\nlegend\n"
            "  a = terrain grass-top-left    # short enough\n"
            "  b = terrain block-red layer 1 object switch-floor layer 1  # no room left\n"
            "map\nab\n");
}

// The level starts as all dirt, which the default character '#' covers without a legend line. The
// two cells that differ get 'a' and 'b' in reading order. Flag 2 is written out, but the flag 1 of
// 'b' is not, because a cell with an object has that flag unless the text says otherwise.
TEST(LevelDocument, DecompiledTextIsCanonicalAndUsesWords) {
  Level level = MakeLevel(3, 2, {{4, 0}, {0, 1}}, Cell{{Tiles::dirt, 0}, 0, {}});
  level.At(1, 0) = Cell{{Tiles::openAir, 1}, 2, {Tiles::coin, 1}};
  level.At(2, 1) = Cell{{Tiles::grass, 0}, 1, {Tiles::floorSwitch, 1}};
  level.trailing = {1, 2, 3};
  const auto document = DocumentOf(level, "made by a test");
  ASSERT_TRUE(document);
  const std::string text = WriteLevelText(*document);
  EXPECT_EQ(text,
            "# made by a test\n"
            "\n"
            "layer 0 ground 4 autoon 0\n"
            "layer 1 ground 0 autoon 1\n"
            "trailing 01 02 03\n"
            "\n"
            "legend\n"
            "  a = terrain empty layer 1 object coin layer 1 flag 2  # coin\n"
            "  b = terrain grass object switch-floor layer 1         # solid, floor switch\n"
            "\n"
            "map\n"
            "#a#\n"
            "##b\n");
  // Generated text must already be canonical, so formatting it changes nothing.
  EXPECT_EQ(Formatted(text), text);
}

// A level as an editor finds it: comments, a legend of the author's, numbers and all.
const std::string kAuthored =
    "# A room.\n"
    "layer 0 ground 0 autoon 0\n"
    "layer 1 ground 0 autoon 1   # the gate\n"
    "\n"
    "legend\n"
    "  D = terrain 54 layer 1      # the gate\n"
    "  f = terrain 101   # a flower\n"
    "\n"
    "map\n"
    "######\n"
    "#f.D.#\n"
    "#S..E#\n"
    "######\n";

// Covers the three ways to find a character for a cell. Lines that aren't touched keep their
// numbers and spacing, such as "terrain 101", while the added legend line uses words.
TEST(LevelEdits, SettingACellRewritesItsRowAndGrowsTheLegendForANewCell) {
  LevelDocument document = Read(kAuthored);
  // A cell the default legend has: only the row changes.
  ASSERT_TRUE(SetCell(document, 2, 1, Cell{{Tiles::openAir, 0}, 1, {Tiles::coin, 0}}));
  // A cell the level's own legend has.
  ASSERT_TRUE(SetCell(document, 4, 1, CellAt(document, 1, 1)));
  // A new cell: a new character and its legend line after the last one.
  const Cell spikes{{Tiles::grass, 0}, 1, {Tiles::floorHazard + 2, 1}};
  ASSERT_TRUE(SetCell(document, 2, 3, spikes));
  EXPECT_EQ(WriteLevelText(document),
            "# A room.\n"
            "layer 0 ground 0 autoon 0\n"
            "layer 1 ground 0 autoon 1   # the gate\n"
            "\n"
            "legend\n"
            "  D = terrain 54 layer 1      # the gate\n"
            "  f = terrain 101   # a flower\n"
            "  a = terrain grass object flame-floor layer 1\n"
            "\n"
            "map\n"
            "######\n"
            "#foDf#\n"
            "#S..E#\n"
            "##a###\n");
  // Read back both from the document and from the level made of it, since the two must agree on
  // the new cell.
  EXPECT_EQ(CellAt(document, 2, 3), spikes);
  EXPECT_EQ(LevelOf(document).At(2, 3), spikes);
}

// Setting one grid leaves the other as it was. Grass under the start makes a combination that no
// character stands for yet, so 'a' is added with both parts; the checkpoint over open air and the
// cell without its exit are covered by 'C' and '.'.
TEST(LevelEdits, EachGridOfACellCanBeSetAlone) {
  LevelDocument document = Read(kAuthored);
  ASSERT_TRUE(SetObject(document, 2, 2, TilePart{Tiles::checkpoint, 0}));  // over '.'
  ASSERT_TRUE(SetTerrain(document, 1, 2, TilePart{Tiles::grass, 0}));      // under 'S'
  ASSERT_TRUE(SetObject(document, 4, 2, std::nullopt));                    // 'E' goes
  const std::string text = WriteLevelText(document);
  EXPECT_EQ(text.substr(text.find("legend\n")),
            "legend\n"
            "  D = terrain 54 layer 1      # the gate\n"
            "  f = terrain 101   # a flower\n"
            "  a = terrain grass object start\n"
            "\n"
            "map\n"
            "######\n"
            "#f.D.#\n"
            "#aC..#\n"
            "######\n");
}

// By default '#' is dirt, but this legend makes it terrain 61. Writing '#' for dirt would give the
// wrong tile, so dirt needs a character of its own.
TEST(LevelEdits, ARedefinedDefaultCharacterIsNotReusedForItsDefaultCell) {
  LevelDocument document = Read("layer 0\nlegend\n  # = terrain 61\nmap\n###\n");
  ASSERT_TRUE(SetCell(document, 1, 0, Cell{{Tiles::dirt, 0}, 0, {}}));
  EXPECT_EQ(WriteLevelText(document),
            "layer 0\nlegend\n  # = terrain 61\n  a = terrain dirt\nmap\n#a#\n");
}

// The new section goes above the blank line, which then separates the legend from the map.
TEST(LevelEdits, ALevelWithoutALegendGetsOneBeforeTheMap) {
  LevelDocument document = Read("layer 0\n\nmap\n...\n");
  ASSERT_TRUE(SetCell(document, 0, 0, Cell{{Tiles::grass + 1, 0}, 0, {}}));
  EXPECT_EQ(WriteLevelText(document),
            "layer 0\nlegend\n  a = terrain grass-top-right\n\nmap\na..\n");
}

TEST(LevelEdits, LayersAreAddedChangedAndRemovedLineByLine) {
  LevelDocument document = Read(kAuthored);
  // Returns the number of the new layer: 0 and 1 exist, so it is 2.
  EXPECT_EQ(AddLayer(document, {0, 0}), 2);
  // Rewrites the settings in the layer's line and leaves the comment behind them where it was.
  SetLayer(document, 1, {3, 0});
  ASSERT_TRUE(SetCell(document, 1, 2, Cell{{Tiles::dirt, 2}, 0, {}}));
  EXPECT_EQ(WriteLevelText(document),
            "# A room.\n"
            "layer 0 ground 0 autoon 0\n"
            "layer 1 ground 3 autoon 0   # the gate\n"
            "layer 2 ground 0 autoon 0\n"
            "\n"
            "legend\n"
            "  D = terrain 54 layer 1      # the gate\n"
            "  f = terrain 101   # a flower\n"
            "  a = terrain dirt layer 2\n"
            "\n"
            "map\n"
            "######\n"
            "#f.D.#\n"
            "#a..E#\n"
            "######\n");

  // RemoveLayer returns the reason for a refusal, or nothing when the layer is gone. Tiles on the
  // layer block its removal, and the message counts lines from 1.
  const auto refused = RemoveLayer(document, 1);
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, "layer 1 holds the tiles of legend entry 'D' on line 7");
  EXPECT_EQ(*RemoveLayer(document, 0), "layer 0 holds the tiles of legend entry 'f' on line 8");
  LevelDocument plain = Read("layer 0\nlayer 1\nmap\n#S.E#\n");
  EXPECT_EQ(*RemoveLayer(plain, 0),
            "layer 0 holds the tiles of the default character '.', which the map uses");

  // Without the gate, layer 1 can go; layer 2 becomes layer 1, in its line and its cells.
  ASSERT_TRUE(SetCell(document, 3, 1, Cell{{Tiles::openAir, 0}, 0, {}}));
  LevelDocument without = document;
  without.lines.erase(without.lines.begin() + 6);  // D's legend line, unused now
  EXPECT_FALSE(RemoveLayer(without, 1));
  EXPECT_EQ(WriteLevelText(without),
            "# A room.\n"
            "layer 0 ground 0 autoon 0\n"
            "layer 1 ground 0 autoon 0\n"
            "\n"
            "legend\n"
            "  f = terrain 101   # a flower\n"
            "  a = terrain dirt layer 1\n"
            "\n"
            "map\n"
            "######\n"
            "#f...#\n"
            "#a..E#\n"
            "######\n");
}

TEST(LevelEdits, ResizingAddsAndRemovesCellsOnEachSide) {
  LevelDocument document = Read(kAuthored);
  const Cell dirt{{Tiles::dirt, 0}, 0, {}};
  // The width becomes 6 + 1 - 2 = 5 and the height 4 - 1 + 2 = 5. The old second row "#f.D.#" is
  // now the first: it loses two cells on the right and gains a dirt cell on the left, which gives
  // "##f.D".
  ASSERT_TRUE(Resize(document, {.left = 1, .top = -1, .right = -2, .bottom = 2}, dirt));
  EXPECT_EQ(document.Width(), 5);
  EXPECT_EQ(document.Height(), 5);
  const std::string text = WriteLevelText(document);
  EXPECT_EQ(text.substr(text.find("map\n")), "map\n##f.D\n##S..\n#####\n#####\n#####\n");
  EXPECT_EQ(text.substr(0, text.find("map\n")), kAuthored.substr(0, kAuthored.find("map\n")));
  EXPECT_EQ(LevelOf(document).cells.size(), 25u);

  // Rows that only move keep their bytes, and a map keeps at least one cell.
  LevelDocument taller = Read("layer 0\nmap\n#S.E#\r\n");
  // Sides that aren't named stay as they are. The added row ends in LF, while the row that moves
  // down keeps its CR LF.
  ASSERT_TRUE(Resize(taller, {.top = 1}, dirt));
  EXPECT_EQ(WriteLevelText(taller), "layer 0\nmap\n#####\n#S.E#\r\n");
  // Taking 5 columns from a map 5 wide would leave none, so the call fails and the width stays.
  EXPECT_FALSE(Resize(taller, {.left = -5}, dirt));
  EXPECT_EQ(taller.Width(), 5);
}

// The rewritten row must end in CR LF like the lines around it; a bare LF would leave the file
// with mixed line breaks.
TEST(LevelEdits, ACrlfTextGetsCrlfLinesAndKeepsItsOthers) {
  LevelDocument document = Read("layer 0\r\nmap\r\n#S.E#\r\n#####\r\n");
  ASSERT_TRUE(SetCell(document, 2, 0, Cell{{Tiles::openAir, 0}, 1, {Tiles::life, 0}}));
  EXPECT_EQ(WriteLevelText(document), "layer 0\r\nmap\r\n#S+E#\r\n#####\r\n");
}

}  // namespace
}  // namespace scamper::levels
