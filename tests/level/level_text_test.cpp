// Level text and binary maps: exact bytes, round trips through text, and the reader's
// error positions.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/level_codec.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

using Bytes = std::vector<std::uint8_t>;

// On a parse error this reports the diagnostic and returns an empty level, so the caller carries
// on and its own comparisons are likely to fail too. Read the first failure first.
Level ParseOrFail(const std::string& text) {
  auto parsed = ReadLevelText(text);
  if (auto* error = std::get_if<Diagnostic>(&parsed)) {
    ADD_FAILURE() << FormatDiagnostic(*error);
    return {};
  }
  return LevelOf(std::get<LevelDocument>(parsed));
}

// Binary -> text -> binary, through the same functions mapc's commands use.
Bytes ThroughText(const Bytes& bytes) {
  // The checks here are EXPECT because ASSERT macros need a function returning void. If decoding
  // failed, the later `std::get` throws and ends the test.
  auto decoded = DecodeLevel(bytes);
  EXPECT_TRUE(std::holds_alternative<Level>(decoded)) << std::get<BinaryError>(decoded).message;
  auto document = DocumentOf(std::get<Level>(decoded), "test");
  EXPECT_TRUE(document.has_value());
  return EncodeLevel(ParseOrFail(WriteLevelText(*document)));
}

TEST(LevelText, CompilesToTheDocumentedBytes) {
  // Two cells on one layer: a start over tile 40, then tile 40 alone.
  const Level level = ParseOrFail(
      "layer 0 ground 0 autoon 0\n"
      "legend\n"
      "  a = terrain 40 object start\n"
      "  b = terrain 40\n"
      "map\n"
      "ab\n");
  // Little-endian 32-bit width 2, height 1 and layer count 1 come first, then the layer's ground
  // and autoon bytes. A cell is a terrain tile, a 32-bit layer and an object flag. A flag other
  // than 0 is followed by the object's tile and 32-bit layer, so the first cell takes 11 bytes and
  // the second 6, 31 in all with the 14 before them.
  const Bytes expected{2, 0, 0, 0, 1, 0, 0, 0, 1, 0,    0, 0, 0, 0, 0x28, 0,
                       0, 0, 0, 1, 0, 0, 0, 0, 0, 0x28, 0, 0, 0, 0, 0};
  EXPECT_EQ(EncodeLevel(level), expected);
}

TEST(LevelText, LayersFlagsNamesAndTrailingBytesAreKept) {
  // '#' plays three parts here: it starts a comment, it is a legend key when '=' follows, and it
  // is a plain cell in a map row. Fields may come in either order, `layer` belongs to the
  // `terrain` or `object` before it, `trailing` lines add up, and a blank line after the last row
  // is allowed.
  const Level level = ParseOrFail(
      "# comment line\n"
      "layer 0 ground 7 autoon 0   # trailing comment\n"
      "layer 1 autoon 1 ground 3\n"
      "trailing 00 ff\n"
      "trailing 7a\n"
      "legend\n"
      "  # walls and floors\n"
      "  # = terrain 50\n"
      "  x = object coin layer 1 flag 2 terrain 34 layer 1\n"
      "map\n"
      "#x.\n"
      "\n");
  ASSERT_EQ(level.layers.size(), 2u);
  // LayerRecord holds ground first and autoon second, whatever order the text gave them in.
  EXPECT_EQ(level.layers[0], (LayerRecord{7, 0}));
  EXPECT_EQ(level.layers[1], (LayerRecord{3, 1}));
  EXPECT_EQ(level.trailing, (Bytes{0x00, 0xff, 0x7a}));
  ASSERT_EQ(level.cells.size(), 3u);
  EXPECT_EQ(level.cells[0], (Cell{{50, 0}, 0, {}}));  // the level's '#' overrides the default
  // The cell lists terrain, object flag, then object, although the legend line names the object
  // first. The word `coin` reads as tile 8.
  EXPECT_EQ(level.cells[1], (Cell{{34, 1}, 2, {8, 1}}));
  EXPECT_EQ(level.cells[2], (Cell{{100, 0}, 0, {}}));  // default '.': empty terrain
}

TEST(LevelText, BinaryThroughTextGivesTheSameBytes) {
  Level level = MakeLevel(4, 3, {{0, 0}, {9, 1}, {0, 200}}, Cell{{39, 0}, 0, {}});
  // These two cells differ in nothing but the object flag, so the writer has to give them separate
  // legend entries. Merging them would lose one of the flags.
  level.At(1, 1) = Cell{{100, 0}, 2, {8, 1}};    // object flag 2
  level.At(2, 1) = Cell{{100, 0}, 255, {8, 1}};  // same object, another flag
  level.At(3, 1) = Cell{{34, 2}, 1, {0, 0}};
  level.At(0, 2) = Cell{{200, -5}, 1, {255, 70000}};  // out-of-range layers survive too
  level.trailing = {0xde, 0xad, 0xbe, 0xef, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const Bytes bytes = EncodeLevel(level);
  EXPECT_EQ(ThroughText(bytes), bytes);
}

TEST(LevelText, EveryDistinctCellGetsItsOwnCharacter) {
  // 256 terrain tiles on two layers, with and without an object: far more kinds of cell
  // than ASCII has characters.
  Level level = MakeLevel(32, 32, {{0, 0}, {0, 0}}, Cell{});
  // The 1024 cells are all different: the tile repeats after 256, the layer switches at each 256,
  // and the second half adds an object. Cell 700, for example, has tile 188 on layer 0 with an
  // object. If two kinds shared a character, the bytes would no longer match.
  for (int i = 0; i < 32 * 32; ++i) {
    Cell& cell = level.cells[i];
    cell.terrain = {static_cast<std::uint8_t>(i % 256), (i / 256) % 2};
    if (i >= 512) {
      cell.objectFlag = 1;
      cell.object = {12, 1};
    }
  }
  const Bytes bytes = EncodeLevel(level);
  EXPECT_EQ(ThroughText(bytes), bytes);
}

TEST(LevelBinary, RefusesFilesThatEndEarly) {
  const Bytes full = EncodeLevel(MakeLevel(2, 1, {{0, 0}}, Cell{{39, 0}, 1, {0, 0}}));
  // Both cells carry an object, so each takes the full 11 bytes: 12 of header, 2 for the layer and
  // 22 for the cells make 36. The offsets below depend on this layout.
  ASSERT_EQ(full.size(), 12u + 2u + 2u * 11u);
  struct Case {
    std::size_t length;
    std::size_t offset;
    std::string what;
  };
  // The offset reported is where the unfinished field starts, not where the file stops. The second
  // cell starts at 14 + 11 = 25 and its object layer fills bytes 32 to 35, so a file of 35 bytes
  // is refused at 32. With 13 bytes the layer's ground is there and its second byte, at 13, is
  // missing.
  const Case cases[] = {
      {0, 0, "header (map width)"},        {9, 8, "header (layer count)"},
      {13, 13, "record of layer 0"},       {14, 14, "cell [0, 0] terrain tile number"},
      {19, 19, "cell [0, 0] object flag"}, {35, 32, "cell [1, 0] object layer index"},
  };
  for (const Case& c : cases) {
    auto decoded = DecodeLevel(Bytes(full.begin(), full.begin() + c.length));
    ASSERT_TRUE(std::holds_alternative<BinaryError>(decoded)) << c.length;
    const BinaryError& error = std::get<BinaryError>(decoded);
    EXPECT_EQ(error.offset, c.offset) << c.length;
    EXPECT_NE(error.message.find(c.what), std::string::npos) << error.message;
  }
}

TEST(LevelBinary, RefusesImpossibleHeadersWithoutTryingThem) {
  // `huge` claims 2147483647 cells each way, about 4.6e18 in all, which does not fit in 32 bits.
  // `empty` has width 0 with height 5. `negativeLayers` holds its whole layer count, which is -1
  // when read as signed, so the count itself is refused and not a missing field.
  const Bytes huge{0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0, 0, 0};
  const Bytes empty{0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  const Bytes negativeLayers{1, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
  for (const Bytes& bytes : {huge, empty, negativeLayers}) {
    auto decoded = DecodeLevel(bytes);
    ASSERT_TRUE(std::holds_alternative<BinaryError>(decoded));
  }
  EXPECT_NE(std::get<BinaryError>(DecodeLevel(huge)).message.find("ends early"), std::string::npos);
}

TEST(LevelText, ErrorsPointAtLineAndColumn) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string fragment;
  };
  // Lines and columns count from 1. A missing thing is reported one past the text: `#..` in a map
  // four wide gives column 4, and `  a =` gives column 6. Text that ends without a map points at
  // the line after the last newline. A repeated key is reported at its second use, and the message
  // names the line of the first.
  const Case cases[] = {
      {"layer 0\nmap\n#.x#\n", 3, 3, "'x' is not in the legend"},
      {"layer 0\nmap\n####\n#..\n", 4, 4, "3 cells wide"},
      {"layer 0\nmap\n####\n#. #\n", 4, 3, "blank"},
      {"layer 0\nmap\n####\n\n####\n", 4, 1, "blank line inside the map"},
      {"layer 0\nlayer 2\nmap\n#\n", 2, 7, "expected `layer 1`"},
      {"layer 0 ground 256\nmap\n#\n", 1, 16, "0..255"},
      {"layer 0 colour 3\nmap\n#\n", 1, 9, "unknown layer field"},
      {"layer 0\nlegned\nmap\n#\n", 2, 1, "unknown word 'legned'"},
      {"layer 0\ntrailing 0 ff\nmap\n#\n", 2, 10, "two hex digits"},
      {"layer 0\nlegend\n  a = terrain 300\nmap\na\n", 3, 15, "0..255"},
      {"layer 0\nlegend\n  a = terrain wall\nmap\na\n", 3, 15, "'wall' is no tile's name"},
      {"layer 0\nlegend\n  a = object\nmap\na\n", 3, 13, "expected the object tile"},
      {"layer 0\nlegend\n  a = object 8 flag 0\nmap\na\n", 3, 21, "1..255"},
      {"layer 0\nlegend\n  a = layer 1\nmap\na\n", 3, 7, "`layer` comes after"},
      {"layer 0\nlegend\n  a = terrain 3 flag 2\nmap\na\n", 3, 17, "`flag` comes after"},
      {"layer 0\nlegend\n  a = object 8 object 9\nmap\na\n", 3, 16, "given twice"},
      {"layer 0\nlegend\n  a =\nmap\na\n", 3, 6, "expected `terrain` or `object`"},
      {"layer 0\nlegend\n  layer 1\nmap\na\n", 3, 3, "`layer` belongs before `legend`"},
      {"layer 0\nlegend\n  a terrain 3\nmap\na\n", 3, 5, "expected '='"},
      {"layer 0\nlegend\n  ab = terrain 3\nmap\na\n", 3, 3, "one character"},
      {"layer 0\nlegend\n  a = terrain 3\n  a = terrain 4\nmap\na\n", 4, 3, "line 3"},
      {"layer 0\nlegend\n  \xc3\x28 = terrain 3\nmap\n", 3, 3, "UTF-8"},
      {"layer 0\n", 2, 1, "no `map` section"},
      {"layer 0\nmap\n\n", 4, 1, "no rows"},
  };
  for (const Case& c : cases) {
    auto parsed = ReadLevelText(c.text, "t.txt");
    ASSERT_TRUE(std::holds_alternative<Diagnostic>(parsed)) << c.text;
    const Diagnostic& error = std::get<Diagnostic>(parsed);
    EXPECT_EQ(error.place.file, "t.txt");
    EXPECT_EQ(error.place.line, c.line) << c.text << "\n" << error.message;
    EXPECT_EQ(error.place.column, c.column) << c.text << "\n" << error.message;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
    // The wording is part of the contract: a new error message needs an example introduced in just
    // this way, or this check fails.
    EXPECT_NE(error.message.find("; for example `"), std::string::npos)
        << "every error shows what the text should look like: " << error.message;
  }
}

TEST(LevelText, ControlAndInvalidBytesAreShownEscaped) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string shown;
  };
  // The case with a zero byte passes its length, since a plain literal would end at that byte. The
  // literal with \x7f is split because the `a` after it would be read as another hex digit. For a
  // bad byte inside a word the column is the word's start and the whole word is shown. In a map
  // row it is the byte's own cell.
  const Case cases[] = {
      {"layer 0\nmap\n#\r#\n", 3, 2, "'\\r'"},
      {std::string("layer 0\nmap\n#\0#\n", 15), 3, 2, "'\\x00'"},
      {"layer 0\x01\nmap\n#\n", 1, 7, "'0\\x01'"},
      {"layer 0\nlegend\n  a = terr\x7f"
       "ain 3\nmap\na\n",
       3, 7, "'terr\\x7fain'"},
      {"layer 0\nmap\n#\xff#\n", 3, 2, "byte \\xff"},
  };
  for (const Case& c : cases) {
    auto parsed = ReadLevelText(c.text);
    ASSERT_TRUE(std::holds_alternative<Diagnostic>(parsed)) << c.shown;
    const Diagnostic& error = std::get<Diagnostic>(parsed);
    EXPECT_EQ(error.place.line, c.line) << error.message;
    EXPECT_EQ(error.place.column, c.column) << error.message;
    EXPECT_NE(error.message.find(c.shown), std::string::npos) << error.message;
    // The cast matters where `char` is signed: bytes of 0x80 and up would be negative there and
    // would wrongly count as control characters.
    for (char ch : error.message)
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error.message;
  }
}

TEST(LevelText, AByteOrderMarkStartsTheTextWithoutBeingPartOfIt) {
  const std::string level = "layer 0\nmap\n#####\n#S.E#\n#####\n";
  const Level a = ParseOrFail("\xEF\xBB\xBF" + level);
  const Level b = ParseOrFail(level);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.cells, b.cells);
  // Anywhere else it is an invisible character, and an error.
  auto inRow = ReadLevelText("layer 0\nmap\n#\xEF\xBB\xBF#\n");
  ASSERT_TRUE(std::holds_alternative<Diagnostic>(inRow));
  EXPECT_NE(std::get<Diagnostic>(inRow).message.find("\\u{feff}"), std::string::npos);
}

TEST(LevelText, UnicodeKeysCountAsOneColumn) {
  // The key takes two bytes in UTF-8. The unknown `x` comes after two of them, so it is at column
  // 3 counted in characters, where a count of bytes would say 5.
  auto parsed = ReadLevelText("layer 0\nlegend\n  \xc3\xa9 = terrain 40\nmap\n\xc3\xa9\xc3\xa9x\n");
  ASSERT_TRUE(std::holds_alternative<Diagnostic>(parsed));
  EXPECT_EQ(std::get<Diagnostic>(parsed).place.column, 3);
}

// Every tile of the catalogue has a word, and the word and the number read alike, so
// old level text keeps its meaning.
TEST(LevelText, EveryTileReadsByItsWordAndByItsNumber) {
  for (int tile = 0; tile < Tiles::count; ++tile) {
    const std::string word = WordOfTile(tile);
    // The word is used for both terrain and object, so both places in the legend must accept it.
    // Comparing whole cells checks the object's number as well.
    const Level byWord =
        ParseOrFail("layer 0\nlegend\n  a = terrain " + word + " object " + word + "\nmap\na\n");
    const Level byNumber = ParseOrFail("layer 0\nlegend\n  a = terrain " + std::to_string(tile) +
                                       " object " + std::to_string(tile) + "\nmap\na\n");
    ASSERT_EQ(byWord.cells.size(), 1u) << word;
    EXPECT_EQ(byWord.cells, byNumber.cells) << word;
    // The two readings could agree and both be wrong, so one of them is also held against the
    // number itself.
    EXPECT_EQ(byWord.cells[0].terrain.tile, tile) << word;
  }
}

}  // namespace
}  // namespace scamper::levels
