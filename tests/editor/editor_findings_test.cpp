// The checks' findings as the editor shows them, and a check on a thread of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <variant>

#include "editor/background_check.hpp"
#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "editor/sliced_deep_check.hpp"
#include "level/level_text_reader.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {
namespace {

using namespace std::chrono_literals;

levels::LevelDocument Document() {
  return std::get<levels::LevelDocument>(levels::ReadLevelText(
      "layer 0\nmap\n####################\n#..................#\n#..................#\n"
      "#..................#\n#S................E#\n####################\n",
      "level.txt"));
}

TEST(EditorFindingsTest, AFindingPointsAtTheCellAnEditMadeWrong) {
  Editor editor(Document());
  const std::atomic<bool> go = false;
  auto atCell = [&](levels::CellPosition cell) {
    for (const Finding& finding : LevelCheckFindings(editor.Document(), go))
      if (finding.cell == cell) return true;
    return false;
  };
  ASSERT_FALSE(atCell({9, 4}));
  ASSERT_FALSE(editor.Paint(9, 4, Tiles::start));  // a second start
  EXPECT_TRUE(atCell({9, 4}));
  editor.Undo();
  EXPECT_FALSE(atCell({9, 4}));
}

// The check of an older version is cancelled; only the newest version's report comes.
TEST(EditorFindingsTest, ABackgroundCheckReportsOnlyTheNewestVersion) {
  std::atomic<int> runs = 0;
  BackgroundCheck check(
      "slow",
      [&](const levels::LevelDocument& document,
          const std::atomic<bool>& cancel) -> std::vector<Finding> {
        if (runs++ == 0)
          while (!cancel) std::this_thread::sleep_for(1ms);
        return {{Severity::warning, std::nullopt, std::to_string(document.Width())}};
      });
  Editor editor(Document());
  check.Start(editor.Document(), editor.Revision());
  while (runs == 0) std::this_thread::sleep_for(1ms);
  ASSERT_FALSE(editor.Resize({0, 0, 1, 0}));
  check.Start(editor.Document(), editor.Revision());
  std::optional<FindingsReport> report;
  for (int i = 0; i < 5000 && !report; ++i, std::this_thread::sleep_for(1ms)) report = check.Take();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->revision, editor.Revision());
  EXPECT_FALSE(report->cancelled);
  ASSERT_EQ(report->findings.size(), 1u);
  EXPECT_EQ(report->findings[0].message, "21");
  EXPECT_EQ(report->check, "slow");
  EXPECT_FALSE(check.Take());
}

// A pit too deep to jump out of: a soft lock at its bottom.
levels::LevelDocument PitDocument() {
  return std::get<levels::LevelDocument>(levels::ReadLevelText(
      "layer 0\nmap\n##########################\n#........................#\n"
      "#.S..................E...#\n#........................#\n#=======....==============\n"
      "#######.....##############\n#######.....##############\n#######.....##############\n"
      "#######.....##############\n#######=====##############\n##########################\n",
      "pit.txt"));
}

std::string Messages(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) {
    text += finding.message;
    if (finding.cell)
      text += " at " + std::to_string(finding.cell->x) + "," + std::to_string(finding.cell->y);
    text += "\n";
  }
  return text;
}

// Slice by slice, the deep check goes on where it stopped and ends with what it finds
// in one go; a level it cannot search is done at once with nothing to tell.
TEST(EditorFindingsTest, ADeepCheckInSlicesFindsWhatItFindsInOneGo) {
  const std::atomic<bool> go = false;
  const std::string whole = Messages(DeepCheckFindings(PitDocument(), go));
  ASSERT_NE(whole.find("soft lock"), std::string::npos) << whole;

  SlicedDeepCheck check(PitDocument());
  int slices = 1;
  while (!check.Step(std::chrono::steady_clock::now() + 50us)) {
    EXPECT_FALSE(check.Done());
    EXPECT_TRUE(check.Findings().empty());
    ++slices;
  }
  EXPECT_GT(slices, 1);
  EXPECT_TRUE(check.Done());
  EXPECT_GT(check.States(), 0u);
  EXPECT_EQ(Messages(check.Findings()), whole);

  for (const char* level : {"layer 0\nmap\n#####\n#S..#\n#####\n",     // no exit
                            "layer 0\nmap\n#####\n#..E#\n#####\n"}) {  // no start
    SlicedDeepCheck none(std::get<levels::LevelDocument>(levels::ReadLevelText(level, "x.txt")));
    EXPECT_TRUE(none.Done()) << level;
    EXPECT_TRUE(none.Step(std::chrono::steady_clock::now()));
    EXPECT_TRUE(none.Findings().empty());
  }
}

}  // namespace
}  // namespace scamper::editor
