// The mapc program end to end: its commands, its files and its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "mapc_run_tool.hpp"
#include "support/test_map.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {
namespace {

using test::Bytes;

class MapcCli : public testing::Test {
 protected:
  // The arguments are one string that the shell splits at spaces, so a path with a space in it
  // would need quotes. The output files share the test's folder; no test may use their names,
  // tool-stdout and tool-stderr, for its own files.
  ToolRun Mapc(const std::string& args) { return RunTool(MAPC_PATH, args, dir_.path()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    return dir_.WriteText(name, text);
  }
  // The file is read in binary mode and turned into one byte per character, so the result can be
  // compared with EncodeLevel's output directly.
  Bytes ReadBytes(const std::string& path) const {
    const std::string text = ReadFileText(path);
    return Bytes(text.begin(), text.end());
  }

  test::TempDir dir_;
};

// A room as large as the view, so that a good level has nothing to warn about.
const std::string kRoom =
    "layer 0\n"
    "map\n"
    "#########################\n" +
    []() {
      std::string rows;
      // Thirteen open rows, the top wall and the three rows below make the 17 rows that the size
      // and summary checks count on.
      for (int i = 0; i < 13; ++i) rows += "#.......................#\n";
      return rows;
    }() +
    "#S.o.E..................#\n"
    "#.......................#\n"
    "#########################\n";

TEST_F(MapcCli, DecompiledTextCompilesBackToTheSameBytes) {
  Level level = MakeLevel(3, 2, {{4, 0}, {0, 1}}, Cell{{39, 0}, 0, {}});
  // This cell is unlike the fill and carries flag 2, which the text has to show for the way back
  // to be exact.
  level.At(1, 0) = Cell{{100, 1}, 2, {8, 1}};
  level.trailing = {1, 2, 3};
  const Bytes bytes = EncodeLevel(level);
  const std::string original = dir_.Write("original.dat", bytes);

  ASSERT_EQ(Mapc("decompile " + original + " " + Path("level.txt")).status, 0);
  // The small level serves only to test the format, so --no-check keeps the rules for playable
  // levels out of the way.
  const ToolRun compiled =
      Mapc("compile --no-check " + Path("level.txt") + " " + Path("again.dat"));
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_EQ(ReadBytes(Path("again.dat")), bytes);

  const ToolRun toStdout = Mapc("decompile " + original);
  EXPECT_EQ(toStdout.status, 0);
  // Printing and writing to a file must give the same text.
  EXPECT_EQ(toStdout.out, ReadFileText(Path("level.txt")));
  EXPECT_NE(toStdout.out.find("flag 2"), std::string::npos);
  EXPECT_NE(toStdout.out.find("trailing 01 02 03"), std::string::npos);
}

TEST_F(MapcCli, CompileWritesTheMapOfAGoodLevel) {
  const std::string source = Write("room.txt", kRoom);
  const ToolRun run = Mapc("compile " + source + " " + Path("room.dat"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // This comes to 12 + 2 + 2550 + 15 = 2579 bytes, where 2550 is 425 cells of 6 bytes.
  EXPECT_EQ(ReadBytes(Path("room.dat")).size(), 12u + 2u + 25u * 17u * 6u + 3u * 5u);
}

TEST_F(MapcCli, CompileSaysInOneLineWhatItMade) {
  const std::string source = Write("room.txt", kRoom);
  const ToolRun plain = Mapc("compile " + source + " " + Path("room.dat"));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, source + ": 25 x 17 cells, 1 layer, 1 coin, 0 extra lives, 0 checkpoints\n");

  // One pass with a key and 40 without are more than the level needs, as the exit is reached in
  // pass 26.
  const std::string keys = Write("room.keys", "R\n.*40\n");
  const ToolRun solved = Mapc("compile " + source + " " + Path("room.dat") + " --solution " + keys);
  ASSERT_EQ(solved.status, 0) << solved.err;
  EXPECT_NE(solved.out.find("0 checkpoints, 26 passes, tightest window "), std::string::npos)
      << solved.out;
  // Counting newlines proves that the solution's facts are joined to the summary line.
  EXPECT_EQ(std::count(solved.out.begin(), solved.out.end(), '\n'), 1);

  const std::string wrong = Write("wrong.keys", "U\n.*40\n");
  const ToolRun failing =
      Mapc("compile " + source + " " + Path("room.dat") + " --solution " + wrong);
  // A solution that fails does not fail the compile here: the status stays 0 and the remark about
  // the keys goes to standard output.
  EXPECT_EQ(failing.status, 0) << "the map is good; only the solution is wrong";
  EXPECT_NE(failing.out.find("wrong.keys: the keys as written do not reach the exit"),
            std::string::npos)
      << failing.out;
}

TEST_F(MapcCli, TextMistakesNameFileLineAndColumn) {
  const std::string source = Write("bad.txt", "layer 0\nmap\n###\n#?#\n###\n");
  const ToolRun run = Mapc("compile " + source + " " + Path("bad.dat"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            source +
                ":4:2: error: '?' is not in the legend; for example `  ? = terrain 44   (a line of "
                "the legend)`\n");
  EXPECT_FALSE(std::filesystem::exists(Path("bad.dat")));
}

TEST_F(MapcCli, CompileRefusesAnUnplayableLevelAndWritesNothing) {
  const std::string source = Write("open.txt",
                                   "layer 0\nmap\n#######\n#.....#\n#S...E.\n"
                                   "#.....#\n#######\n");
  const ToolRun run = Mapc("compile " + source + " " + Path("open.dat"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(source + ":5:7: error: the right column must block"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(Path("open.dat")));
}

TEST_F(MapcCli, CheckReadsTextAndBinaryAndKeepsGoing) {
  const std::string warned =
      Write("warned.txt", "layer 0\nmap\n#######\n#.....#\n#S.S.E#\n#.....#\n#######\n");
  // The level has a start tile but no exit, and the start sits in a room of 3 by 3 cells, so two
  // errors are expected from it.
  Level noExit = MakeLevel(3, 3, {{0, 0}}, Cell{{39, 0}, 0, {}});
  noExit.At(1, 1) = Cell{{100, 0}, 1, {0, 0}};
  const std::string binary = dir_.Write("noexit.dat", EncodeLevel(noExit));
  // Five bytes are too few for a level, and the message names byte 4, where the data ends.
  const std::string truncated = dir_.Write("short.dat", Bytes{3, 0, 0, 0, 3});
  const std::string missing = Path("missing.txt");

  const ToolRun warnedOnly = Mapc("check " + warned);
  // Another start tile is only a warning, so the status stays 0.
  EXPECT_EQ(warnedOnly.status, 0);
  EXPECT_NE(warnedOnly.err.find(warned + ":5:4: warning: another start tile"), std::string::npos)
      << warnedOnly.err;

  // One run gets all four files, with the harmless one last, to show that an error in one file
  // does not keep the rest from being checked.
  const ToolRun all = Mapc("check " + binary + " " + truncated + " " + missing + " " + warned);
  EXPECT_EQ(all.status, 1);
  EXPECT_NE(all.err.find(binary + ": error: no exit tile"), std::string::npos) << all.err;
  // The place is given as a cell because a binary map has no text lines to point to.
  EXPECT_NE(all.err.find(binary + ": cell [1, 1]: error: start tile at [1, 1] has no room"),
            std::string::npos)
      << all.err;
  EXPECT_NE(all.err.find(truncated + ": byte 4: error: file ends early"), std::string::npos)
      << all.err;
  EXPECT_NE(all.err.find(missing + ": error: missing"), std::string::npos) << all.err;
  EXPECT_NE(all.err.find(warned + ":5:4: warning"), std::string::npos) << all.err;
}

TEST_F(MapcCli, BadCommandLinesExplainThemselves) {
  // The literals become strings one by one; the empty one runs the program with no arguments at
  // all.
  for (const std::string args : {"", "build a b", "compile only-one.txt", "compile a.txt b --x",
                                 "decompile level.txt", "check"}) {
    const ToolRun run = Mapc(args);
    // Status 2 sets a misused command line apart from the 1 that a bad or missing file gives.
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: mapc"), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace scamper::levels
