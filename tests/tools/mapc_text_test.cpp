// Level text and binary maps: exact bytes, round trips and the reader's error positions.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "level_text_reader.hpp"
#include "level_text_writer.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exercises the text reader, the text writer and the binary codec directly, without starting mapc.
// Good input is parsed to a Level and compared by its fields or its encoded bytes, and whole
// levels go from binary to text and back to prove that nothing is lost. Bad input must come back
// as the error alternative of the result variant, with the exact line and column for text or the
// byte offset for binary. The tables of cases fix those positions, so a change in how the reader
// counts shows up here.
Level ParseOrFail(const std::string& text) {
  auto parsed = ParseLevelText(text);
  if (auto* error = std::get_if<TextError>(&parsed)) {
    ADD_FAILURE() << error->line << ":" << error->column << ": " << error->message;
    // The failure is already recorded, so the caller goes on with an empty Level. Tests that index
    // into it must therefore assert the sizes first.
    return {};
  }
  return std::get<ParsedLevel>(parsed).level;
}

// Binary -> text -> binary, through the same functions mapc's commands use.
Bytes ThroughText(const Bytes& bytes) {
  // EXPECT is used because a fatal assertion cannot stand in a function that returns a value. If
  // decoding fails, the std::get below throws and ends the test.
  auto decoded = DecodeLevel(bytes);
  EXPECT_TRUE(std::holds_alternative<Level>(decoded)) << std::get<BinaryError>(decoded).message;
  auto text = WriteLevelText(std::get<Level>(decoded), "test");
  EXPECT_TRUE(text.has_value());
  return EncodeLevel(ParseOrFail(*text));
}

TEST(MapcText, CompilesToTheDocumentedBytes) {
  // Two cells on one layer: a start over tile 40, then tile 40 alone.
  const Level level = ParseOrFail(
      "layer 0 ground 0 autoon 0\n"
      "legend\n"
      "  a = terrain 40 object start\n"
      "  b = terrain 40\n"
      "map\n"
      "ab\n");
  // The numbers are little-endian: width 2, height 1 and one layer in 12 bytes, then the layer's
  // two bytes. The first cell is tile 0x28, a four-byte layer index, flag 1, object tile 0 and its
  // four-byte layer index, 11 bytes in all. The second has flag 0 and stops there after 6 bytes,
  // which gives 31 in total.
  const Bytes expected{2, 0, 0, 0, 1, 0, 0, 0, 1, 0,    0, 0, 0, 0, 0x28, 0,
                       0, 0, 0, 1, 0, 0, 0, 0, 0, 0x28, 0, 0, 0, 0, 0};
  EXPECT_EQ(EncodeLevel(level), expected);
}

TEST(MapcText, LayersFlagsNamesAndTrailingBytesAreKept) {
  // The text uses the freedom the format allows: layer fields in either order, trailing bytes over
  // several lines, and an object before the terrain. Each `layer` word belongs to the tile named
  // just before it. A '#' in the legend is a key when '=' follows, as in `# = terrain 50`, and
  // otherwise starts a comment. A blank line after the last row is accepted.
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
  EXPECT_EQ(level.layers[0], (LayerRecord{7, 0}));
  // Layer 1 was written with autoon first, yet ground still ends up in the first field.
  EXPECT_EQ(level.layers[1], (LayerRecord{3, 1}));
  EXPECT_EQ(level.trailing, (Bytes{0x00, 0xff, 0x7a}));
  // This has to be an assertion, because the lines below index the cells.
  ASSERT_EQ(level.cells.size(), 3u);
  EXPECT_EQ(level.cells[0], (Cell{{50, 0}, 0, {}}));  // the level's '#' overrides the default
  EXPECT_EQ(level.cells[1], (Cell{{34, 1}, 2, {8, 1}}));
  EXPECT_EQ(level.cells[2], (Cell{{100, 0}, 0, {}}));  // default '.': empty terrain
}

TEST(MapcText, BinaryThroughTextGivesTheSameBytes) {
  // The cells differ in terrain, layer, flag or object, so a writer that merged two of them into
  // one legend entry would change the bytes.
  Level level = MakeLevel(4, 3, {{0, 0}, {9, 1}, {0, 200}}, Cell{{39, 0}, 0, {}});
  level.At(1, 1) = Cell{{100, 0}, 2, {8, 1}};    // object flag 2
  level.At(2, 1) = Cell{{100, 0}, 255, {8, 1}};  // same object, another flag
  level.At(3, 1) = Cell{{34, 2}, 1, {0, 0}};
  level.At(0, 2) = Cell{{200, -5}, 1, {255, 70000}};  // out-of-range layers survive too
  level.trailing = {0xde, 0xad, 0xbe, 0xef, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const Bytes bytes = EncodeLevel(level);
  EXPECT_EQ(ThroughText(bytes), bytes);
}

TEST(MapcText, EveryDistinctCellGetsItsOwnCharacter) {
  // 256 terrain tiles on two layers, with and without an object: far more kinds of cell
  // than ASCII has characters.
  Level level = MakeLevel(32, 32, {{0, 0}, {0, 0}}, Cell{});
  for (int i = 0; i < 32 * 32; ++i) {
    Cell& cell = level.cells[i];
    // The 1024 cells are all different. The first 512 pair each of the 256 tiles with layer 0 and
    // then layer 1, and the rest repeat those pairs with an object. Cell 300 is tile 44 on layer
    // 1; cell 812 is the same terrain, but with the object.
    cell.terrain = {static_cast<std::uint8_t>(i % 256), (i / 256) % 2};
    if (i >= 512) {
      cell.objectFlag = 1;
      cell.object = {12, 1};
    }
  }
  const Bytes bytes = EncodeLevel(level);
  EXPECT_EQ(ThroughText(bytes), bytes);
}

TEST(MapcBinary, RefusesFilesThatEndEarly) {
  // Both cells hold an object, so each takes 11 bytes: the first starts at 14, the second at 25,
  // and the file ends at 36.
  const Bytes full = EncodeLevel(MakeLevel(2, 1, {{0, 0}}, Cell{{39, 0}, 1, {0, 0}}));
  ASSERT_EQ(full.size(), 12u + 2u + 2u * 11u);
  struct Case {
    std::size_t length;
    std::size_t offset;
    std::string what;
  };
  // The offset is where the unfinished field starts, not where the data ends. With 35 bytes only
  // the last one is absent, but it belongs to the four-byte object layer index of cell [1, 0],
  // which starts at 32.
  const Case cases[] = {
      {0, 0, "header (map width)"},        {9, 8, "header (layer count)"},
      {13, 13, "record of layer 0"},       {14, 14, "cell [0, 0] terrain tile number"},
      {19, 19, "cell [0, 0] object flag"}, {35, 32, "cell [1, 0] object layer index"},
  };
  for (const Case& c : cases) {
    // Cutting the same good file at different lengths leaves the early end as the only thing wrong
    // with it.
    auto decoded = DecodeLevel(Bytes(full.begin(), full.begin() + c.length));
    ASSERT_TRUE(std::holds_alternative<BinaryError>(decoded)) << c.length;
    const BinaryError& error = std::get<BinaryError>(decoded);
    EXPECT_EQ(error.offset, c.offset) << c.length;
    EXPECT_NE(error.message.find(c.what), std::string::npos) << error.message;
  }
}

TEST(MapcBinary, RefusesImpossibleHeadersWithoutTryingThem) {
  // The width and height are both 2147483647, about 4.6e18 cells. At the smallest cell size of 6
  // bytes, the total does not even fit in 64 bits, so the decoder has to refuse before it reserves
  // memory or trusts a plain product.
  const Bytes huge{0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0, 0, 0};
  const Bytes empty{0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // The layer count has all bits set, which is -1 as a signed number.
  const Bytes negativeLayers{1, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
  for (const Bytes& bytes : {huge, empty, negativeLayers}) {
    auto decoded = DecodeLevel(bytes);
    ASSERT_TRUE(std::holds_alternative<BinaryError>(decoded));
  }
  EXPECT_NE(std::get<BinaryError>(DecodeLevel(huge)).message.find("ends early"), std::string::npos);
}

TEST(MapcText, ErrorsPointAtLineAndColumn) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string fragment;
  };
  // Lines and columns count from 1, and the column is that of the offending word or character. In
  // `layer 0 ground 256` the number starts after 15 characters, so column 16. What is absent is
  // reported where it should have stood: a row of 3 cells in a map 4 wide gives column 4, and a
  // text that ends without a map gives the line after its last newline.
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
      {"layer 0\nlegend\n  a = terrain wall\nmap\na\n", 3, 15, "tile name"},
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
    auto parsed = ParseLevelText(c.text);
    ASSERT_TRUE(std::holds_alternative<TextError>(parsed)) << c.text;
    const TextError& error = std::get<TextError>(parsed);
    EXPECT_EQ(error.line, c.line) << c.text << "\n" << error.message;
    EXPECT_EQ(error.column, c.column) << c.text << "\n" << error.message;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
    // The hint is required of each case, so a new kind of error needs an example of its own as
    // well.
    EXPECT_NE(error.message.find("; for example `"), std::string::npos)
        << "every error shows what the text should look like: " << error.message;
  }
}

TEST(MapcText, ControlAndInvalidBytesAreShownEscaped) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string shown;
  };
  // The text with a NUL gives its length, because a string built from the bare literal would end
  // at the NUL. The literal with \x7f is split in two, because the "a" after it would otherwise be
  // read as another digit of the hex escape.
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
    auto parsed = ParseLevelText(c.text);
    ASSERT_TRUE(std::holds_alternative<TextError>(parsed)) << c.shown;
    const TextError& error = std::get<TextError>(parsed);
    EXPECT_EQ(error.line, c.line) << error.message;
    EXPECT_EQ(error.column, c.column) << error.message;
    EXPECT_NE(error.message.find(c.shown), std::string::npos) << error.message;
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // there and pass for control characters.
    for (char ch : error.message)
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error.message;
  }
}

TEST(MapcText, AByteOrderMarkStartsTheTextWithoutBeingPartOfIt) {
  const std::string level = "layer 0\nmap\n#####\n#S.E#\n#####\n";
  // The mark is the three bytes of U+FEFF in UTF-8. If it were kept, it would become part of the
  // first word and `layer` would not be recognised.
  auto withMark = ParseLevelText("\xEF\xBB\xBF" + level);
  ASSERT_TRUE(std::holds_alternative<ParsedLevel>(withMark))
      << std::get<TextError>(withMark).message;
  auto without = ParseLevelText(level);
  ASSERT_TRUE(std::holds_alternative<ParsedLevel>(without));
  const Level& a = std::get<ParsedLevel>(withMark).level;
  const Level& b = std::get<ParsedLevel>(without).level;
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.cells, b.cells);
  // Anywhere else it is an invisible character, and an error.
  auto inRow = ParseLevelText("layer 0\nmap\n#\xEF\xBB\xBF#\n");
  ASSERT_TRUE(std::holds_alternative<TextError>(inRow));
  EXPECT_NE(std::get<TextError>(inRow).message.find("\\u{feff}"), std::string::npos);
}

TEST(MapcText, UnicodeKeysCountAsOneColumn) {
  // The key is one character of two bytes. In the row, the unknown x follows two of them, so it is
  // at column 3; counting bytes would give 5.
  auto parsed =
      ParseLevelText("layer 0\nlegend\n  \xc3\xa9 = terrain 40\nmap\n\xc3\xa9\xc3\xa9x\n");
  ASSERT_TRUE(std::holds_alternative<TextError>(parsed));
  EXPECT_EQ(std::get<TextError>(parsed).column, 3);
}

}  // namespace
}  // namespace scamper::levels
