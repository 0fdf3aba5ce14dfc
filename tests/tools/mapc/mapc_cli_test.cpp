// The mapc program end to end: its commands, its files and its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "level/level_link.hpp"
#include "support/run_tool.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {
namespace {

using test::Bytes;
using test::RunTool;
using test::ToolRun;

// Binary mode keeps line ends and zero bytes as they are, so the result can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MapcCli : public testing::Test {
 protected:
  ToolRun Mapc(const std::vector<std::string>& args) { return RunTool("mapc", args); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    return dir_.WriteText(name, text);
  }
  // Each character becomes one byte, so maps holding zero bytes keep their full length.
  Bytes ReadBytes(const std::string& path) const {
    const std::string text = ReadFileText(path);
    return Bytes(text.begin(), text.end());
  }

  // GoogleTest builds a new fixture for each test, so each one starts with its own folder and may
  // reuse names such as room.txt.
  test::TempDir dir_;
};

// A room as large as the view, so that a good level has nothing to warn about.
const std::string kRoom =
    "layer 0\n"
    "map\n"
    "#########################\n" +
    []() {
      std::string rows;
      // With the top wall and the three closing rows this makes 1 + 13 + 3 = 17 rows of 25 cells,
      // the size the tests below expect.
      for (int i = 0; i < 13; ++i) rows += "#.......................#\n";
      return rows;
    }() +
    "#S.o.E..................#\n"
    "#.......................#\n"
    "#########################\n";

TEST_F(MapcCli, DecompiledTextCompilesBackToTheSameBytes) {
  Level level = MakeLevel(3, 2, {{4, 0}, {0, 1}}, Cell{{39, 0}, 0, {}});
  // One cell differs from the fill in each of its parts, so a part lost on the way through the
  // text would show up in the byte comparison.
  level.At(1, 0) = Cell{{100, 1}, 2, {8, 1}};
  // Bytes after the level proper have to survive the round trip as well; the text carries them as
  // hexadecimal, "trailing 01 02 03".
  level.trailing = {1, 2, 3};
  const Bytes bytes = EncodeLevel(level);
  const std::string original = dir_.Write("original.dat", bytes);

  ASSERT_EQ(Mapc({"decompile", original, Path("level.txt")}).status, 0);
  // The level is made to exercise the format, not to be played, so the check of playability is
  // turned off. Otherwise compile could refuse it before writing anything.
  const ToolRun compiled = Mapc({"compile", "--no-check", Path("level.txt"), Path("again.dat")});
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_EQ(ReadBytes(Path("again.dat")), bytes);

  // Without an output path the text goes to standard output, and it has to be the same text that
  // was written to the file above.
  const ToolRun toStdout = Mapc({"decompile", original});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, ReadFileText(Path("level.txt")));
  EXPECT_NE(toStdout.out.find("flag 2"), std::string::npos);
  EXPECT_NE(toStdout.out.find("trailing 01 02 03"), std::string::npos);
}

TEST_F(MapcCli, CompileWritesTheMapOfAGoodLevel) {
  const std::string source = Write("room.txt", kRoom);
  const ToolRun run = Mapc({"compile", source, Path("room.dat")});
  EXPECT_EQ(run.status, 0) << run.err;
  // An empty error stream means there was not even a warning, which the exit status alone would
  // not tell.
  EXPECT_EQ(run.err, "");
  // The 25 * 17 = 425 cells at 6 bytes each take 2550 of the 2579 bytes expected.
  EXPECT_EQ(ReadBytes(Path("room.dat")).size(), 12u + 2u + 25u * 17u * 6u + 3u * 5u);
}

TEST_F(MapcCli, CompileSaysInOneLineWhatItMade) {
  const std::string source = Write("room.txt", kRoom);
  const ToolRun plain = Mapc({"compile", source, Path("room.dat")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, source + ": 25 x 17 cells, 1 layer, 1 coin, 0 extra lives, 0 checkpoints\n");

  // The keys go on for 40 waiting passes after the first, more than needed: the exit is reached in
  // pass 26 and the summary counts only up to there.
  const std::string keys = Write("room.keys", "R\n.*40\n");
  const ToolRun solved = Mapc({"compile", source, Path("room.dat"), "--solution", keys});
  ASSERT_EQ(solved.status, 0) << solved.err;
  // The search stops before the window's size, so that number is left open here.
  EXPECT_NE(solved.out.find("0 checkpoints, 26 passes, tightest window "), std::string::npos)
      << solved.out;
  // A solution adds its facts to the same line; it does not bring a second one.
  EXPECT_EQ(std::count(solved.out.begin(), solved.out.end(), '\n'), 1);
}

// A map is written only when its solution clears it: reaching the exit without a life lost.
TEST_F(MapcCli, CompileRefusesASolutionThatDoesNotClearTheLevel) {
  // The search from the end finds the last row's wall followed by the floor. All rows above the
  // floor are kept and the floor is replaced by one with a spike in its third column.
  const std::string spiked =
      kRoom.substr(0, kRoom.rfind("#\n#####")) + "#\n##^######################\n";
  const std::string source = Write("room.txt", kRoom);
  const std::string spikedSource = Write("spiked.txt", spiked);
  // Each case pairs a level and a keys text with the start of the message that the program has to
  // give.
  struct Case {
    std::string source;
    std::string keys;
    std::string said;
  };
  for (const Case& c : {
           Case{source, "U\n.*40\n",
                "wrong.keys: error: the keys as written do not reach the exit"},
           Case{spikedSource, "L\n.*80\n", "wrong.keys: error: the keys as written lose a life"},
           Case{source, "R\nX\n", "wrong.keys:2:1: error: unexpected 'X'"},
       }) {
    // The same keys file is overwritten in each round, which is why all the expected messages name
    // wrong.keys.
    const std::string keys = Write("wrong.keys", c.keys);
    const ToolRun run = Mapc({"compile", c.source, Path("room.dat"), "--solution", keys});
    EXPECT_EQ(run.status, 1) << c.keys;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // All rounds share one output path, so this holds only as long as no round, this one or an
    // earlier one, has written a map.
    EXPECT_FALSE(std::filesystem::exists(Path("room.dat"))) << c.keys;
  }
  // A solution file that cannot be found stops the map from being written just as a wrong solution
  // does.
  const ToolRun missing =
      Mapc({"compile", source, Path("room.dat"), "--solution", Path("none.keys")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("room.dat")));
}

TEST_F(MapcCli, TextMistakesNameFileLineAndColumn) {
  const std::string source = Write("bad.txt", "layer 0\nmap\n###\n#?#\n###\n");
  const ToolRun run = Mapc({"compile", source, Path("bad.dat")});
  EXPECT_EQ(run.status, 1);
  // The whole message is compared, including the hint with a legend line ready to copy, so
  // rewording either part needs a change here.
  EXPECT_EQ(
      run.err,
      source +
          ":4:2: error: '?' is not in the legend; for example `  ? = terrain dirt   (a line of "
          "the legend)`\n");
  EXPECT_FALSE(std::filesystem::exists(Path("bad.dat")));
}

TEST_F(MapcCli, CompileRefusesAnUnplayableLevelAndWritesNothing) {
  const std::string source = Write("open.txt",
                                   "layer 0\nmap\n#######\n#.....#\n#S...E.\n"
                                   "#.....#\n#######\n");
  const ToolRun run = Mapc({"compile", source, Path("open.dat")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(source + ":5:7: error: the right column must block"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(Path("open.dat")));
}

TEST_F(MapcCli, CheckReadsTextAndBinaryAndKeepsGoing) {
  const std::string warned =
      Write("warned.txt", "layer 0\nmap\n#######\n#.....#\n#S.S.E#\n#.....#\n#######\n");
  // This level is built directly as cells and has a start tile at [1, 1] but no exit, so its one
  // file must bring two separate errors.
  Level noExit = MakeLevel(3, 3, {{0, 0}}, Cell{{39, 0}, 0, {}});
  noExit.At(1, 1) = Cell{{100, 0}, 1, {0, 0}};
  const std::string binary = dir_.Write("noexit.dat", EncodeLevel(noExit));
  // The file has only five bytes, so reading runs out at byte 4, the last one present.
  const std::string truncated = dir_.Write("short.dat", Bytes{3, 0, 0, 0, 3});
  const std::string missing = Path("missing.txt");

  const ToolRun warnedOnly = Mapc({"check", warned});
  // A warning alone leaves the exit status at 0; only errors raise it.
  EXPECT_EQ(warnedOnly.status, 0);
  EXPECT_NE(warnedOnly.err.find(warned + ":5:4: warning: another start tile"), std::string::npos)
      << warnedOnly.err;

  // The file with only a warning comes last: its message can appear only if the three failing
  // files before it did not end the run.
  const ToolRun all = Mapc({"check", binary, truncated, missing, warned});
  EXPECT_EQ(all.status, 1);
  EXPECT_NE(all.err.find(binary + ": error: no exit tile"), std::string::npos) << all.err;
  // A binary map has no lines or columns, so its messages give the cell instead.
  EXPECT_NE(all.err.find(binary + ": cell [1, 1]: error: start tile at [1, 1] has no room"),
            std::string::npos)
      << all.err;
  EXPECT_NE(all.err.find(truncated + ": byte 4: error: file ends early"), std::string::npos)
      << all.err;
  EXPECT_NE(all.err.find(missing + ": error: missing"), std::string::npos) << all.err;
  EXPECT_NE(all.err.find(warned + ":5:4: warning"), std::string::npos) << all.err;
}

TEST_F(MapcCli, FormatWritesTheCanonicalFormAndChecksIt) {
  // The text departs from the canonical form in several ways at once: Windows line ends, a short
  // layer line, no spaces around '=', a tile given by number, one space before the comment and a
  // blank last line.
  const std::string messy =
      Write("messy.txt", "layer 0\r\nlegend\r\n  x=terrain 61 # bricks\r\nmap\r\n#x#\r\n\r\n");
  // The defaults of the layer line are written out and tile 61 gets its name, bricks, while the
  // user's comment is kept.
  const std::string canonical =
      "layer 0 ground 0 autoon 0\nlegend\n  x = terrain bricks  # bricks\nmap\n#x#\n";
  const ToolRun toStdout = Mapc({"format", messy});
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, canonical);

  // With --check nothing is rewritten; the difference is reported and gives status 1.
  const ToolRun unformatted = Mapc({"format", "--check", messy});
  EXPECT_EQ(unformatted.status, 1);
  EXPECT_NE(unformatted.err.find(messy + ": error: not in the canonical form"), std::string::npos)
      << unformatted.err;

  // Source and target are the same file, so the text has to be read in full before the file is
  // opened for writing.
  ASSERT_EQ(Mapc({"format", messy, messy}).status, 0);
  EXPECT_EQ(ReadFileText(messy), canonical);
  // The program's own output must pass its own check; otherwise formatting would never settle.
  const ToolRun formatted = Mapc({"format", "--check", messy});
  EXPECT_EQ(formatted.status, 0) << formatted.err;
  EXPECT_EQ(formatted.err, "");

  const std::string broken = Write("broken.txt", "layer 0\nmap\n#?#\n");
  const ToolRun refused = Mapc({"format", broken, broken});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(broken + ":3:2: error: '?' is not in the legend"), std::string::npos);
  // The parse error has to come before the target is opened, because here the target is the user's
  // only copy.
  EXPECT_EQ(ReadFileText(broken), "layer 0\nmap\n#?#\n") << "nothing a user made is lost";
}

TEST_F(MapcCli, LinkPrintsThePlayPageWithTheLevelInItsFragment) {
  const std::string level = Write("room.txt", kRoom);
  const ToolRun run = Mapc({"link", level, "https://example.org/scamper/"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string prefix = "https://example.org/scamper/#level=";
  // With a start position of 0, rfind can match only at the very beginning, so this asks whether
  // the output starts with the prefix.
  ASSERT_EQ(run.out.rfind(prefix, 0), 0u) << run.out;
  ASSERT_EQ(run.out.back(), '\n');
  // The prefix and the closing newline are cut off, which leaves just the encoded level; the 1 in
  // the length stands for that newline.
  const auto read =
      ReadLevelLink(run.out.substr(prefix.size(), run.out.size() - prefix.size() - 1));
  // On failure the variant holds a message instead of bytes. It is fetched only when the assertion
  // fails, so the get is valid.
  ASSERT_TRUE(std::holds_alternative<Bytes>(read)) << std::get<std::string>(read);
  ASSERT_EQ(Mapc({"compile", level, Path("room.dat")}).status, 0);
  // The link has to carry exactly the bytes that compile writes for the same source.
  EXPECT_EQ(std::get<Bytes>(read), ReadBytes(Path("room.dat")));

  // Without an address the link is relative and starts at index.html.
  EXPECT_EQ(Mapc({"link", level}).out.rfind("index.html#level=", 0), 0u);
  const ToolRun missing = Mapc({"link", Path("none.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

TEST_F(MapcCli, HelpIsTheUsageOnStandardOutput) {
  const ToolRun help = Mapc({"--help"});
  // Help that was asked for is a success on standard output, unlike the usage shown after a bad
  // command line, which goes to standard error with status 2.
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: mapc compile", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("mapc format"), std::string::npos) << help.out;
}

TEST_F(MapcCli, BadCommandLinesExplainThemselves) {
  const std::vector<std::vector<std::string>> commandLines = {{},
                                                              {"build", "a", "b"},
                                                              {"compile", "only-one.txt"},
                                                              {"compile", "a.txt", "b", "--x"},
                                                              {"decompile", "level.txt"},
                                                              {"check"},
                                                              {"format"},
                                                              {"format", "--check"},
                                                              {"format", "a.txt", "b.txt", "c.txt"},
                                                              {"link"},
                                                              {"link", "a.txt", "b", "c"}};
  for (const std::vector<std::string>& args : commandLines) {
    const ToolRun run = Mapc(args);
    // Missing files give status 1 in the tests above, so 2 shows that the command line was judged
    // first.
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: mapc"), std::string::npos) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace scamper::levels
