// The sheet compiler's reading of its text source, the painting of the pictures onto the
// sheet and the check for pictures left blank.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "sheet_coverage.hpp"
#include "sheet_painter.hpp"
#include "sheet_source.hpp"

namespace gfxc {
namespace {

constexpr const char* kPalette = "colour k #102030   # ink\n";

// `count` pixel rows of `width` copies of `c`, one per line.
std::string Rows(int count, int width, char c) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += std::string(width, c) + "\n";
  return rows;
}

const std::string kFullFrame = Rows(8, 8, 'k');
const std::string kBlankCell = Rows(16, 16, '.');

// Parses and paints `text` as the one file "t.txt"; returns every problem, formatted.
std::vector<std::string> Problems(const std::string& text) {
  SheetSource source;
  Diagnostics problems;
  ParseSheetText("t.txt", text, source, problems);
  // Painting adds to the same list, but only after a clean parse, so a mistake in the text is
  // never followed by problems from painting a half-read source.
  if (problems.empty()) PaintSheet(source, problems);
  std::vector<std::string> formatted;
  for (const Diagnostic& problem : problems)
    formatted.push_back(scamper::FormatDiagnostic(problem));
  return formatted;
}

Image Paint(const std::string& text) {
  SheetSource source;
  Diagnostics problems;
  ParseSheetText("t.txt", text, source, problems);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << scamper::FormatDiagnostic(problems.front());
  const Image sheet = PaintSheet(source, problems);
  EXPECT_TRUE(problems.empty()) << scamper::FormatDiagnostic(problems.front());
  return sheet;
}

struct BadSource {
  // Also becomes the test's name, so it must stay unique once its punctuation and spaces are
  // replaced.
  const char* what;
  std::string text;
  // Later problems are not compared, so a case may cause more than one.
  std::string firstProblem;
};

class BadSourceTest : public testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, IsReportedAtItsLineAndColumn) {
  const std::vector<std::string> problems = Problems(GetParam().text);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(), GetParam().firstProblem);
}

const std::string k = kPalette;
INSTANTIATE_TEST_SUITE_P(
    Gfxc, BadSourceTest,
    testing::Values(
        BadSource{"unknown palette character", k + "frame 1  # a\nkkkkkkkk\nkkQkkkkk\n",
                  "t.txt:4:3: error: unknown palette character 'Q'"},
        BadSource{"row too short", k + "frame 1  # a\nkkkkkkkk\nkkkkkkk\n",
                  "t.txt:4:8: error: row is 7 pixels wide; frame rows are 8"},
        BadSource{"row too long", k + "cell 0  # a\n.................\n",
                  "t.txt:3:17: error: row is 17 pixels wide; cell rows are 16"},
        BadSource{"rows end early", k + "frame 1  # a\nkkkkkkkk\nkkkkkkkk\n\nframe 2  # b\n",
                  "t.txt:5:1: error: frame 1 stops after 2 of its 8 rows"},
        BadSource{"rows end with the file", k + "frame 1  # a\nkkkkkkkk\n",
                  "t.txt:4:1: error: frame 1 stops after 1 of its 8 rows"},
        BadSource{"comment among rows", k + "frame 1  # a\nkkkkkkkk\n# note\n",
                  "t.txt:4:1: error: a comment cannot stand among the pixel rows of frame 1"},
        BadSource{
            "one row too many", k + "frame 1  # a\n" + kFullFrame + "kkkkkkkk\n",
            "t.txt:11:1: error: pixel row outside any picture: frame 1 already has all its rows"},
        BadSource{"frame outside the sheet", k + "frame 260  # a\n",
                  "t.txt:2:7: error: frame 260 lies outside the sheet (frames are 0..259)"},
        BadSource{"cell beyond the player's", k + "cell 22  # a\n",
                  "t.txt:2:6: error: cell 22 lies outside the sheet (cells are 0..21)"},
        BadSource{"number that is not one", k + "frame -3  # a\n",
                  "t.txt:2:7: error: expected a frame number, found '-3'"},
        BadSource{"no role", k + "frame 9\n",
                  "t.txt:2:8: error: frame 9 needs a comment naming its role, e.g. '# coin, spin 1 "
                  "of 4'"},
        BadSource{"junk after the header", k + "frame 9 shiny  # a\n",
                  "t.txt:2:9: error: unexpected 'shiny' (a comment starts with '#')"},
        BadSource{"unknown statement", "colour k #102030\npicture 4\n",
                  "t.txt:2:1: error: expected 'colour', 'frame' or 'cell', found 'picture'"},
        BadSource{"colour defined twice", k + "colour k #ffffff\n",
                  "t.txt:2:8: error: colour 'k' is already defined at t.txt:1"},
        BadSource{"transparent redefined", "colour . #ffffff\n",
                  "t.txt:1:8: error: '.' is always transparent and cannot be redefined"},
        BadSource{"bad colour value", "colour q #12345g\n",
                  "t.txt:1:10: error: bad colour '#12345g': expected #rrggbb or #rrggbbaa"},
        BadSource{"frame defined twice",
                  k + "frame 200  # a\n" + kFullFrame + "frame 200  # b\n" + kFullFrame,
                  "t.txt:11:1: error: frame 200 is defined twice (first at t.txt:2)"},
        BadSource{"frame inside a player cell",
                  k + "cell 0  # a\n" + kBlankCell + "frame 17  # b\n" + kFullFrame,
                  "t.txt:19:1: error: frame 17 overlaps cell 0 (defined at t.txt:2)"},
        BadSource{"copy of a picture not drawn before it", k + "frame 112 like 96  # a\n",
                  "t.txt:2:16: error: frame 112 copies frame 96, which is not drawn before it"},
        BadSource{"control byte in a row", k + "frame 1  # a\nkk\x01kkkkk\n",
                  "t.txt:3:3: error: unknown palette character '\\x01'"},
        BadSource{"carriage returns alone", "colour k #102030\rframe 1\r",
                  "t.txt:1:10: error: bad colour '#102030\\rframe': expected #rrggbb or #rrggbbaa"},
        BadSource{"nul byte", std::string("\0junk\n", 6),
                  "t.txt:1:1: error: expected 'colour', 'frame' or 'cell', found '\\x00junk'"},
        BadSource{"byte-order mark after the start",
                  k + "\xef\xbb\xbf"
                      "frame 1  # a\n",
                  "t.txt:2:1: error: expected 'colour', 'frame' or 'cell', found '\\u{feff}frame'"},
        BadSource{"invalid UTF-8", k + "frame 1  # a\n\xff\xfekkkkkk\n",
                  "t.txt:3:1: error: unknown palette character '\\xff'"},
        BadSource{"mirrored cell that would lose column 0",
                  k + "cell 0  # a\nk...............\n" + Rows(15, 16, '.') +
                      "cell 8 like 0 mirrored  # b\n",
                  "t.txt:19:13: error: cell 0 has pixels in column 0, which a mirror about the "
                  "player's middle (column 8) would lose"}),
    [](const testing::TestParamInfo<BadSource>& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "cell
      // beyond the player's" becomes "cell_beyond_the_player_s".
      std::string name = info.param.what;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Editors that save UTF-8 with a byte-order mark: the mark is not part of the text.
TEST(GfxcSource, AcceptsAByteOrderMarkAtTheStart) {
  const std::string bom = "\xef\xbb\xbf";
  const Image sheet = Paint(bom + kPalette + "frame 1  # a\n" + kFullFrame);
  EXPECT_EQ(sheet.At(8, 0), (Rgba{0x10, 0x20, 0x30, 0xff}));
  // "colour q " is nine characters, so column 10 shows that the mark is not counted either.
  EXPECT_EQ(Problems(bom + "colour q #12345g\n"),
            std::vector<std::string>{
                "t.txt:1:10: error: bad colour '#12345g': expected #rrggbb or #rrggbbaa"});
}

// A frame with a single pixel at (1, 0), copied with each way of turning it over.
TEST(GfxcPainting, CopiesTurnOverAsWritten) {
  const std::string text = std::string(kPalette) + "frame 200  # dot\n.k......\n" +
                           Rows(7, 8, '.') +
                           "frame 201 like 200 mirrored  # a\n"
                           "frame 202 like 200 flipped  # b\n"
                           "frame 203 like 200 turned  # c\n"
                           "frame 204 like 200 mirrored flipped  # d\n";
  const Image sheet = Paint(text);
  struct Expect {
    int frame;
    int x;
    int y;
  };
  // In an 8 x 8 frame, mirrored sends x to 7 - x and flipped sends y to 7 - y. Turned is a quarter
  // turn clockwise, (x, y) to (7 - y, x), which takes the dot from (1, 0) to (7, 1).
  for (const Expect& e : {Expect{200, 1, 0}, Expect{201, 6, 0}, Expect{202, 1, 7},
                          Expect{203, 7, 1}, Expect{204, 6, 7}}) {
    const Region region = RegionOf({PictureKind::kFrame, e.frame});
    // Counting the opaque pixels catches a copy that leaves a second dot besides the expected one.
    int shown = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) shown += sheet.At(region.x + x, region.y + y).a != 0;
    }
    EXPECT_EQ(shown, 1) << "frame " << e.frame;
    EXPECT_EQ(sheet.At(region.x + e.x, region.y + e.y), (Rgba{0x10, 0x20, 0x30, 0xff}))
        << "frame " << e.frame;
  }
}

// A left-facing pose must stand where the right-facing one stood: the mirror turns about
// column 8, the player's middle.
TEST(GfxcPainting, MirroredCellsTurnAboutThePlayersMiddle) {
  // Turning about column 8 sends x to 16 - x, so the pixels at 4 and 12 change places and the row
  // looks the same. A plain reversal, 15 - x, would put them at 11 and 3 and fail.
  const std::string text = std::string(kPalette) + "cell 3  # a\n" + Rows(15, 16, '.') +
                           "....k.......k...\ncell 11 like 3 mirrored  # b\n";
  const Image sheet = Paint(text);
  const Region left = RegionOf({PictureKind::kCell, 11});
  for (int x = 0; x < 16; ++x) {
    const bool expected = x == 4 || x == 12;
    EXPECT_EQ(sheet.At(left.x + x, left.y + 15).a != 0, expected) << "column " << x;
  }
}

TEST(GfxcPainting, PlacesFramesAndCellsWhereTheGameCutsThem) {
  EXPECT_EQ(RegionOf({PictureKind::kFrame, 0}).x, 0);
  // Frames stand 16 to a row, 8 pixels apart: 131 is 8 * 16 + 3, so x is 3 * 8 and y is 8 * 8.
  // Cells stand 8 to a row, 16 pixels apart: 21 is 2 * 8 + 5, which gives 80 and 32.
  const Region frame = RegionOf({PictureKind::kFrame, 131});
  EXPECT_EQ(frame.x, 24);
  EXPECT_EQ(frame.y, 64);
  const Region cell = RegionOf({PictureKind::kCell, 21});
  EXPECT_EQ(cell.x, 80);
  EXPECT_EQ(cell.y, 32);
  // The corner the player cells leave free holds the start and exit loops.
  EXPECT_EQ(RegionOf({PictureKind::kFrame, 76}).x, 96);
  // The third row of cells ends at x 95, which leaves frames 76 to 79 and 92 to 95 free; 95 is the
  // last of these.
  EXPECT_EQ(RegionOf({PictureKind::kFrame, 95}).y, 40);
}

TEST(GfxcPainting, SharesThePaletteAcrossFiles) {
  SheetSource source;
  Diagnostics problems;
  ParseSheetText("palette.txt", kPalette, source, problems);
  // The k is known from the first file because both calls fill the same source. The row with the
  // unknown q still counts as read, hence "after 2 of its 8 rows" at the line where the file ends.
  ParseSheetText("coin.txt", "frame 128  # coin\nkkkkkkkk\nkkkkkkkq\n", source, problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(scamper::FormatDiagnostic(problems[0]),
            "coin.txt:3:8: error: unknown palette character 'q'");
  EXPECT_EQ(scamper::FormatDiagnostic(problems[1]),
            "coin.txt:4:1: error: frame 128 stops after 2 of its 8 rows");
}

TEST(GfxcCoverage, ListsExactlyThePicturesLeftBlank) {
  Image sheet(kSheetWidth, kSheetHeight);
  for (Rgba& pixel : sheet.pixels()) pixel = {255, 255, 255, 255};
  // Frame 130 cleared to colour without alpha, and one pixel short of a whole cell 5.
  const Region coin = RegionOf({PictureKind::kFrame, 130});
  for (int y = 0; y < 8; ++y) {
    // The colour stays and only alpha is 0, so a check that looked at colour would miss this
    // frame.
    for (int x = 0; x < 8; ++x) sheet.At(coin.x + x, coin.y + y) = {200, 100, 50, 0};
  }
  const Region spin = RegionOf({PictureKind::kCell, 5});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The one opaque pixel left at (9, 9) is enough for the cell to count as drawn. The frames
      // under the cell are cleared too, but they are not required pictures.
      if (x != 9 || y != 9) sheet.At(spin.x + x, spin.y + y).a = 0;
    }
  }
  const std::vector<Requirement> blank = FindBlankPictures(sheet);
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(Name(blank[0].id), "frame 130");
  EXPECT_EQ(blank[0].role, "coin");
}

TEST(GfxcCoverage, AnEmptySheetMissesEveryPictureTheGameDraws) {
  const std::vector<Requirement> blank = FindBlankPictures(Image(kSheetWidth, kSheetHeight));
  // 22 player cells, the start and exit loops, frames 96..255 but the open air of
  // frame 241, which is blank on purpose, and the four key signs.
  EXPECT_EQ(blank.size(), 22u + 8u + 160u - 1u + 4u);
  // Frames that repeat player-cell pixels are not asked for on their own.
  for (const Requirement& required : blank) {
    // Frames 80 to 91 also lie under player cells but pass this check; the exact count above is
    // what rules them out.
    EXPECT_FALSE(required.id.kind == PictureKind::kFrame && required.id.number < 76)
        << Name(required.id);
  }
}

}  // namespace
}  // namespace gfxc
