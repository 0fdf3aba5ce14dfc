// The editor's window without devices: what the author's strokes, keys and clicks do to
// the level, the view and the questions the window asks. Compared with the editor's own
// commands, which the batch mode runs.

#include "platform/editor/editor_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <variant>

#include "editor/play_test.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "platform/editor/editor_layout.hpp"
#include "platform/editor/palette.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editwin {
namespace {

// Ten by five cells, counted from 0 at the top left: the start is at 3,2 and the exit at 7,3. The
// tests below name cells by these positions. One also expects the text back unchanged after an
// undo, so it must stay in exactly the form WriteLevelText gives.
const char* const kLevel =
    "layer 0\n"
    "map\n"
    "##########\n"
    "#........#\n"
    "#..S.....#\n"
    "#......E.#\n"
    "##########\n";

editor::Editor EditorOf(const std::string& text) {
  return editor::Editor(std::get<levels::LevelDocument>(levels::ReadLevelText(text, "level.txt")));
}

std::string TextOf(const EditorScreen& screen) {
  return levels::WriteLevelText(screen.Editor().Document());
}

// The window point in the middle of a cell, at the zoom the window opens with (2x).
int At(int cell) { return 16 * cell + 8; }

void Click(EditorScreen& screen, int cellX, int cellY, Button button = Button::left) {
  screen.PointerMoved(At(cellX), At(cellY));
  screen.ButtonDown(button, At(cellX), At(cellY));
  screen.ButtonUp(button, At(cellX), At(cellY));
}

// Reports just the two ends of the stroke. The cells between them come from the screen itself, as
// when a fast pointer skips cells.
void Drag(EditorScreen& screen, int x0, int y0, int x1, int y1) {
  screen.PointerMoved(At(x0), At(y0));
  screen.ButtonDown(Button::left, At(x0), At(y0));
  screen.PointerMoved(At(x1), At(y1));
  screen.ButtonUp(Button::left, At(x1), At(y1));
}

// Aims one pixel inside the slot, clear of its edge. A tile the palette lacks leaves the screen's
// tile as it was and fails the assertion, which leaves this helper only; the calling test runs on.
void TakeTile(EditorScreen& screen, int tile) {
  for (const PaletteSlot& slot : Palette().slots)
    if (slot.tile == tile) {
      screen.ButtonDown(Button::left, slot.x + 1, slot.y + 1);
      screen.ButtonUp(Button::left, slot.x + 1, slot.y + 1);
    }
  ASSERT_EQ(screen.Tile(), tile);
}

// The level after the editor's own commands, as the batch mode makes them.
template <typename Commands>
std::string Expected(Commands commands) {
  editor::Editor editor = EditorOf(kLevel);
  commands(editor);
  return levels::WriteLevelText(editor.Document());
}

TEST(EditorScreenTest, EachToolDoesWhatTheEditorsCommandDoesInOneUndoStep) {
  struct Case {
    const char* name;
    int key;
    void (*use)(EditorScreen&);
    void (*expected)(editor::Editor&);
  };
  const Case cases[] = {
      {"pencil drag, crossing every cell", 'p', [](EditorScreen& s) { Drag(s, 1, 1, 6, 3); },
       [](editor::Editor& e) {
         // The line falls 2 rows over 5 columns, and each column takes the nearest row: at x 3 it
         // is at 1.8, so row 2, and at x 4 at 2.2, still row 2.
         for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}})
           e.Paint(x, y, Tiles::coin);
       }},
      {"rectangle", 'r', [](EditorScreen& s) { Drag(s, 6, 1, 2, 3); },
       [](editor::Editor& e) {
         // Dragged from the right end to the left, so the corners must be put in order: x runs
         // from 2 to 6.
         e.PaintRect({2, 1, 6, 3}, Tiles::coin);
       }},
      {"fill", 'f', [](EditorScreen& s) { Click(s, 1, 1); },
       [](editor::Editor& e) { e.Fill(1, 1, Tiles::coin); }},
      {"eraser drag", 'e', [](EditorScreen& s) { Drag(s, 3, 2, 7, 3); },
       [](editor::Editor& e) {
         // One row down over four columns. At x 5 the line is exactly halfway, at 2.5, and the
         // cell stays in row 2. The stroke begins on the start and ends on the exit.
         for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}) e.Erase(x, y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorScreen screen(EditorOf(kLevel), "level.txt");
    TakeTile(screen, Tiles::coin);
    screen.KeyDown(c.key, {});
    c.use(screen);
    EXPECT_EQ(TextOf(screen), Expected(c.expected));
    // A single Ctrl+Z must restore the whole level, which shows that a stroke over several cells
    // is one undo step. Ctrl+Shift+Z then redoes it.
    screen.KeyDown('z', {true, false});
    EXPECT_EQ(TextOf(screen), kLevel);
    screen.KeyDown('z', {true, true});
    EXPECT_EQ(TextOf(screen), Expected(c.expected));
    // Undone once more so that Ctrl+Y, the other redo key, has a step to bring back.
    screen.KeyDown('z', {true, false});
    screen.KeyDown('y', {true, false});
    EXPECT_EQ(TextOf(screen), Expected(c.expected));
  }
}

TEST(EditorScreenTest, PickerTakesTheObjectOverTheTerrain) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
  // Cell 3,2 holds the start, and 0,0 just a wall, so the second pick shows that terrain is taken
  // where no object lies.
  Click(screen, 3, 2, Button::right);
  EXPECT_EQ(screen.Tile(), Tiles::start);
  Click(screen, 0, 0, Button::right);
  EXPECT_EQ(screen.Tile(), Tiles::dirt);
}

TEST(EditorScreenTest, SelectionIsCopiedPastedAndMovedAsTheEditorDoes) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
  screen.KeyDown('s', {});
  Drag(screen, 3, 2, 4, 3);
  screen.KeyDown('c', {true, false});
  // The paste puts the block's top left cell under the pointer, so it covers 6,1 to 7,2.
  screen.PointerMoved(At(6), At(1));
  screen.KeyDown('v', {true, false});
  const auto pasted = [](editor::Editor& e) {
    e.Paste(std::get<editor::Clipboard>(e.Copy({3, 2, 4, 3})), 6, 1);
  };
  EXPECT_EQ(TextOf(screen), Expected(pasted));
  // The pasted cells are selected; a drag from inside them moves them.
  Drag(screen, 6, 1, 5, 2);
  // The drag goes from 6,1 to 5,2, an offset of -1,1 for the whole selection, not only for the
  // cell grabbed.
  EXPECT_EQ(TextOf(screen), Expected([&](editor::Editor& e) {
              pasted(e);
              e.MoveRegion({6, 1, 7, 2}, -1, 1);
            }));
}

TEST(EditorScreenTest, ZoomKeepsTheCellUnderThePointerAndGrowingLeftKeepsTheView) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
  screen.PointerMoved(At(7), At(3));
  // Two steps in and three out leave the zoom one step below the opening 2x, at 1. The pointer
  // stays still throughout, so the view has to shift instead.
  for (int steps : {1, 1, -1, -1, -1}) {
    screen.Wheel(0, steps, {true, false});
    EXPECT_EQ(screen.PointerCell(), (levels::CellPosition{7, 3})) << screen.View().zoom;
  }
  EXPECT_EQ(screen.View().zoom, 1);
  // Ctrl+Left adds a column at the left edge, so every cell's x grows by one and the pointer's 7
  // becomes 8.
  screen.KeyDown(kKeyLeft, {true, false});
  EXPECT_EQ(screen.Editor().Document().Width(), 11);
  EXPECT_EQ(screen.PointerCell(), (levels::CellPosition{8, 3}));  // the same cell, moved right
}

TEST(EditorScreenTest, TestRunsAreAskedFromTheStartOrThePointersCell) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
  screen.KeyDown(kKeyF5, {});
  Request request = screen.TakeRequest();
  EXPECT_EQ(request.kind, Request::Kind::play);
  EXPECT_FALSE(request.from);
  screen.PointerMoved(At(5), At(2));
  screen.KeyDown(kKeyF6, {});
  request = screen.TakeRequest();
  EXPECT_EQ(request.from, (levels::CellPosition{5, 2}));
  // Taking a request also clears it, so the window cannot start the same run twice.
  EXPECT_EQ(screen.TakeRequest().kind, Request::Kind::none);
}

TEST(EditorScreenTest, ClosingWithUnsavedChangesAsksAndDiscardingDropsTheRecoveryFile) {
  const auto folder = std::filesystem::temp_directory_path() / "editor_screen_test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "level.txt").string();
  EditorScreen screen(EditorOf(kLevel), path);
  screen.CloseAsked();
  EXPECT_EQ(screen.TakeRequest().kind, Request::Kind::quit);  // nothing to lose

  Click(screen, 2, 1);
  screen.CloseAsked();
  EXPECT_EQ(screen.CurrentDialog(), Dialog::unsaved);
  EXPECT_EQ(screen.TakeRequest().kind, Request::Kind::none);
  screen.KeyDown('c', {});
  EXPECT_EQ(screen.CurrentDialog(), Dialog::none);
  screen.KeepRecovery(0, 0);
  screen.KeepRecovery(1, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / ".level.txt.recover"));
  screen.CloseAsked();
  screen.KeyDown('d', {});
  EXPECT_EQ(screen.TakeRequest().kind, Request::Kind::quit);
  EXPECT_FALSE(std::filesystem::exists(folder / ".level.txt.recover"));
  // Discarding must not save: the level's own file was never written.
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::remove_all(folder);
}

TEST(EditorScreenTest, PaletteHoldsEveryTileOfTheLevelsOnceInsideThePanel) {
  std::set<int> seen;
  for (const PaletteSlot& slot : Palette().slots) {
    EXPECT_TRUE(seen.insert(slot.tile).second) << slot.tile;
    EXPECT_GE(slot.x, kPanelX);
    EXPECT_LE(slot.x + kPaletteTile, kWindowW);
    EXPECT_LE(slot.y + kPaletteTile, Palette().bottom);
  }
  // The two sides must agree for each tile: a frameZero tile has to be missing from the palette,
  // and one of another kind present.
  for (int tile = 0; tile < Tiles::count; ++tile)
    EXPECT_EQ(seen.count(tile) == 1, KindOf(tile) != TileKind::frameZero) << tile;
  EXPECT_LT(Palette().bottom, kMapAreaH / 2 + kMapAreaH / 4);
}

// The level of a solver fixture (tests/level/solver_fixtures).
editor::Editor FixtureEditor(const char* file) {
  const std::string path = std::string(SOLVER_FIXTURES_DIR) + "/" + file;
  auto text = ReadInputFile(path, kLevelTextLimit);
  return EditorOf(std::get<std::string>(text));
}

// Calls Update, as the window does once a frame, until `done` holds; whether it came to
// hold within three minutes (the checks and the solver work on threads of their own, slowly
// under the sanitizers).
template <typename Done>
bool UpdateUntil(EditorScreen& screen, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (std::chrono::steady_clock::now() < end) {
    // Update comes before the question, so `done` sees what this frame collected. The sleep leaves
    // the processor to the worker threads.
    screen.Update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool DeepCheckRunning(const EditorScreen& screen) {
  const auto running = screen.RunningChecks();
  return std::find(running.begin(), running.end(), "deep check") != running.end();
}

// Returns a copy, which stays valid when a later Update replaces the findings.
std::optional<levels::Finding> FindingWith(const EditorScreen& screen, const std::string& words) {
  for (const levels::Finding& finding : screen.Findings())
    if (finding.message.find(words) != std::string::npos) return finding;
  return std::nullopt;
}

TEST(EditorScreenTest, DeepCheckMarksWhatTheSolverFindsOnceTheLevelChecksHaveReported) {
  struct Case {
    const char* fixture;
    const char* words;
    // Both corners are included, so the first case allows the single cell 2,14.
    editor::CellRect around;  // where its cell lies
  };
  const Case cases[] = {
      {"exit-walled-in.txt", "no way leads from the start to the exit", {2, 14, 2, 14}},
      {"pit-without-a-way-out.txt", "soft lock", {7, 9, 11, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EditorScreen screen(FixtureEditor(c.fixture), "level.txt");
    screen.AddCheck("deep check", editor::DeepCheckFindings);
    screen.Update();
    EXPECT_TRUE(DeepCheckRunning(screen));  // an empty list is no proof yet
    ASSERT_TRUE(UpdateUntil(screen, [&] { return !DeepCheckRunning(screen); }));
    const auto finding = FindingWith(screen, c.words);
    // Asserted because the lines after it read through the optional; an absent finding or cell
    // must end the test here.
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->severity, Severity::error);
    ASSERT_TRUE(finding->cell);
    EXPECT_GE(finding->cell->x, c.around.x0);
    EXPECT_LE(finding->cell->x, c.around.x1);
    EXPECT_GE(finding->cell->y, c.around.y0);
    EXPECT_LE(finding->cell->y, c.around.y1);
  }
}

TEST(EditorScreenTest, AnEditCancelsTheDeepCheckAndItRunsAgainOnTheNewestLevel) {
  EditorScreen screen(FixtureEditor("pit-without-a-way-out.txt"), "level.txt");
  screen.AddCheck("deep check", editor::DeepCheckFindings);
  ASSERT_TRUE(UpdateUntil(screen, [&] { return !DeepCheckRunning(screen); }));
  ASSERT_TRUE(FindingWith(screen, "soft lock"));

  // Fill the pit, then take it back and fill it again while the checks are at work: only
  // the newest level's report counts.
  screen.KeyDown('r', {});
  // Covers columns 7 to 11 and rows 9 to 14 with the tile the screen opens with.
  Drag(screen, 7, 9, 11, 14);
  screen.Update();
  EXPECT_TRUE(DeepCheckRunning(screen));
  screen.KeyDown('z', {.ctrl = true});
  // This Update lets work on the restored pit begin, so its soft lock report could arrive late;
  // the last line fails if such a stale report is kept.
  screen.Update();
  screen.KeyDown('z', {.ctrl = true, .shift = true});
  ASSERT_TRUE(UpdateUntil(screen, [&] { return !DeepCheckRunning(screen); }));
  EXPECT_FALSE(FindingWith(screen, "soft lock"));
}

TEST(EditorScreenTest, TheSolversSolutionIsPlayedAndKeptAsATestRunIs) {
  const auto folder = std::filesystem::temp_directory_path() / "editor_screen_solver_test";
  // Files left by an interrupted run would make the check for the kept solution pass without one
  // being written.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "level.txt").string();
  EditorScreen screen(EditorOf(kLevel), path);
  screen.KeyDown(kKeyF7, {});
  EXPECT_TRUE(screen.Solving());
  EXPECT_NE(screen.StatusText().find("solving"), std::string::npos);
  Request request;
  // The request is stored outside the lambda because a second TakeRequest would not return it
  // again.
  ASSERT_TRUE(UpdateUntil(screen, [&] {
    request = screen.TakeRequest();
    return request.kind != Request::Kind::none;
  }));
  ASSERT_EQ(request.kind, Request::Kind::play);
  EXPECT_FALSE(request.from);
  ASSERT_FALSE(request.keys.empty());

  // What the window does with the request: the game's passes with the solution's keys.
  auto started = editor::PlayTest::Start(screen.Editor().Document());
  editor::PlayTest run = std::get<editor::PlayTest>(std::move(started));
  // One entry is one pass, so the order and number of entries are the solution's timing.
  for (const Keys& keys : request.keys) run.Pass(keys);
  EXPECT_TRUE(run.Cleared());
  EXPECT_FALSE(run.LifeLost());
  // The run is moved in and may not be used after this; what was asked of it had to come first.
  screen.TestRunEnded(std::move(run));
  EXPECT_NE(screen.Message().find("the solver's solution reached the exit"), std::string::npos)
      << screen.Message();
  ASSERT_TRUE(screen.LastRunMarks());
  EXPECT_FALSE(screen.LastRunMarks()->unmeasured);
  for (const KeyMark& mark : screen.LastRunMarks()->keys) EXPECT_GT(mark.window, 0);
  screen.KeyDown('k', {});
  EXPECT_TRUE(std::filesystem::exists(editor::SolutionPathOf(path))) << screen.Message();
  std::filesystem::remove_all(folder);
}

TEST(EditorScreenTest, TheSolverSaysWhenThereIsNoSolutionAndStopsForAnEditOrEscape) {
  EditorScreen walled(FixtureEditor("exit-walled-in.txt"), "level.txt");
  walled.KeyDown(kKeyF7, {});
  ASSERT_TRUE(UpdateUntil(walled, [&] { return !walled.Solving(); }));
  EXPECT_EQ(walled.TakeRequest().kind, Request::Kind::none);
  EXPECT_NE(walled.Message().find("no solution"), std::string::npos) << walled.Message();

  EditorScreen edited(FixtureEditor("pit-without-a-way-out.txt"), "level.txt");
  edited.KeyDown(kKeyF7, {});
  Click(edited, 4, 3);
  edited.Update();
  EXPECT_FALSE(edited.Solving());
  EXPECT_NE(edited.Message().find("stopped by the edit"), std::string::npos) << edited.Message();

  edited.KeyDown(kKeyF7, {});
  edited.KeyDown(kKeyEscape, {});
  // Escape takes effect at once, before any Update. The Update after it must not turn a late
  // answer into a request to play.
  EXPECT_FALSE(edited.Solving());
  edited.Update();
  EXPECT_EQ(edited.TakeRequest().kind, Request::Kind::none);
}

TEST(EditorScreenTest, NewLevelsSizeIsChosenWithKeysOrButtonsWithinItsBounds) {
  EditorScreen screen(EditorOf(kLevel), "untitled.txt");
  screen.ChooseNewSize();
  ASSERT_EQ(screen.CurrentDialog(), Dialog::newSize);
  EXPECT_EQ(screen.ChosenSize().width, 25);
  EXPECT_EQ(screen.ChosenSize().height, 17);
  // Shift changes the side by 10: 25, 15, 5, and then the lower bound of 3 holds for the remaining
  // steps.
  for (int i = 0; i < 5; ++i) screen.KeyDown(kKeyLeft, {.shift = true});
  EXPECT_EQ(screen.ChosenSize().width, editor::kSmallestNewSide);
  const auto press = [&](std::string_view label, int nth) {
    // The count goes down only on a matching label, since the left test short-circuits. With nth 1
    // the first "+" lowers it to 0 and the second is pressed.
    for (const DialogButton& button : DialogButtons(Dialog::newSize))
      if (button.label == label && nth-- == 0) {
        screen.ButtonDown(Button::left, button.x + 1, button.y + 1);
        screen.ButtonUp(Button::left, button.x + 1, button.y + 1);
        return;
      }
    FAIL() << "no button " << label;
  };
  press("+", 0);  // the width's
  press("+", 1);  // the height's
  // The height's button made 17 into 18, and this adds 10, giving 28.
  screen.KeyDown(kKeyUp, {.shift = true});
  EXPECT_EQ(screen.ChosenSize().width, 4);
  EXPECT_EQ(screen.ChosenSize().height, 28);
  press("Enter make", 0);
  EXPECT_EQ(screen.CurrentDialog(), Dialog::none);
  EXPECT_EQ(screen.Editor().Document().Width(), 4);
  EXPECT_EQ(screen.Editor().Document().Height(), 28);
  EXPECT_FALSE(screen.Editor().Modified());

  EditorScreen large(EditorOf(kLevel), "untitled.txt");
  large.ChooseNewSize();
  // Far more steps than the range holds, so the width stops at its upper bound while the height
  // keeps its opening 17.
  for (int i = 0; i < 500; ++i) large.KeyDown(kKeyRight, {.shift = true});
  large.KeyDown(kKeyEnter, {});
  EXPECT_EQ(large.Editor().Document().Width(), editor::kLargestNewSide);
  EXPECT_EQ(large.Editor().Document().Height(), 17);
}

}  // namespace
}  // namespace scamper::editwin
