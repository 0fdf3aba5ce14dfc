// The editor's window without devices: what the author's strokes, keys and clicks do to
// the level, the view and the questions the window asks. Compared with the editor's own
// commands, which the batch mode runs.

#include "platform/editor/editor_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>

#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "platform/editor/editor_layout.hpp"
#include "platform/editor/palette.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editwin {
namespace {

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

void Drag(EditorScreen& screen, int x0, int y0, int x1, int y1) {
  screen.PointerMoved(At(x0), At(y0));
  screen.ButtonDown(Button::left, At(x0), At(y0));
  screen.PointerMoved(At(x1), At(y1));
  screen.ButtonUp(Button::left, At(x1), At(y1));
}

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
         for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}})
           e.Paint(x, y, Tiles::coin);
       }},
      {"rectangle", 'r', [](EditorScreen& s) { Drag(s, 6, 1, 2, 3); },
       [](editor::Editor& e) {
         e.PaintRect({2, 1, 6, 3}, Tiles::coin);
       }},
      {"fill", 'f', [](EditorScreen& s) { Click(s, 1, 1); },
       [](editor::Editor& e) { e.Fill(1, 1, Tiles::coin); }},
      {"eraser drag", 'e', [](EditorScreen& s) { Drag(s, 3, 2, 7, 3); },
       [](editor::Editor& e) {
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
    screen.KeyDown('z', {true, false});
    EXPECT_EQ(TextOf(screen), kLevel);
    screen.KeyDown('z', {true, true});
    EXPECT_EQ(TextOf(screen), Expected(c.expected));
    screen.KeyDown('z', {true, false});
    screen.KeyDown('y', {true, false});
    EXPECT_EQ(TextOf(screen), Expected(c.expected));
  }
}

TEST(EditorScreenTest, PickerTakesTheObjectOverTheTerrain) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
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
  screen.PointerMoved(At(6), At(1));
  screen.KeyDown('v', {true, false});
  const auto pasted = [](editor::Editor& e) {
    e.Paste(std::get<editor::Clipboard>(e.Copy({3, 2, 4, 3})), 6, 1);
  };
  EXPECT_EQ(TextOf(screen), Expected(pasted));
  // The pasted cells are selected; a drag from inside them moves them.
  Drag(screen, 6, 1, 5, 2);
  EXPECT_EQ(TextOf(screen), Expected([&](editor::Editor& e) {
              pasted(e);
              e.MoveRegion({6, 1, 7, 2}, -1, 1);
            }));
}

TEST(EditorScreenTest, ZoomKeepsTheCellUnderThePointerAndGrowingLeftKeepsTheView) {
  EditorScreen screen(EditorOf(kLevel), "level.txt");
  screen.PointerMoved(At(7), At(3));
  for (int steps : {1, 1, -1, -1, -1}) {
    screen.Wheel(0, steps, {true, false});
    EXPECT_EQ(screen.PointerCell(), (levels::CellPosition{7, 3})) << screen.View().zoom;
  }
  EXPECT_EQ(screen.View().zoom, 1);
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
  for (int tile = 0; tile < Tiles::count; ++tile)
    EXPECT_EQ(seen.count(tile) == 1, KindOf(tile) != TileKind::frameZero) << tile;
  EXPECT_LT(Palette().bottom, kMapAreaH / 2 + kMapAreaH / 4);
}

}  // namespace
}  // namespace scamper::editwin
