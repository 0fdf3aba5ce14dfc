// The editor's commands on documents: undo gives back the exact bytes, redo the edited ones.

#include "editor/editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are on platforms that translate line breaks; without it
// the byte comparisons would not see the file's real content. A file that can't be opened gives an
// empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The order of a directory walk is unspecified, so front() may be a different level on another
// machine. A test that needs the same levels everywhere has to sort the list first.
std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> levels;
  for (const auto& entry : fs::directory_iterator(LEVEL_SOURCES_DIR))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
      levels.push_back(entry.path());
  return levels;
}

// EXPECT_TRUE only records a failure and goes on; if the text wasn't readable, std::get then
// throws and ends the test.
Editor EditorOf(const std::string& text) {
  auto read = levels::ReadLevelText(text, "level.txt");
  EXPECT_TRUE(std::holds_alternative<levels::LevelDocument>(read));
  return Editor(std::get<levels::LevelDocument>(read));
}

std::string TextOf(const Editor& editor) { return levels::WriteLevelText(editor.Document()); }

// Editing commands return a problem text, or nothing when they succeed, so ASSERT_FALSE around a
// command demands success.
TEST(EditorTest, PaintThenUndoGivesBackEveryShippedLevelsBytes) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const fs::path& path : levels) {
    SCOPED_TRACE(path.string());
    const std::string text = ReadFile(path);
    Editor editor = EditorOf(text);
    // Compared before the first edit, so that a later mismatch points at the commands and not at
    // reading and writing.
    EXPECT_EQ(TextOf(editor), text);
    // A coin (an object, new to most legends), solid ground and a new layer.
    ASSERT_FALSE(editor.Paint(1, 1, Tiles::coin));
    ASSERT_FALSE(editor.Fill(2, 2, Tiles::dirt));
    ASSERT_FALSE(editor.AddLayer({1, 0}));
    const std::string edited = TextOf(editor);
    // Commands that silently did nothing would let the undo check below pass, so the text must
    // differ first.
    EXPECT_NE(edited, text);
    EXPECT_TRUE(editor.Modified());
    // Undo returns false once nothing is left to undo, so the loop needn't know how many steps
    // each command recorded.
    while (editor.Undo()) {
    }
    EXPECT_EQ(TextOf(editor), text);
    EXPECT_FALSE(editor.Modified());
    while (editor.Redo()) {
    }
    EXPECT_EQ(TextOf(editor), edited);
  }
}

TEST(EditorTest, TilesGoToTheGridTheyBelongTo) {
  Editor editor = EditorOf(ReadFile(ShippedLevels().front()));
  // Both paints hit the same cell: dirt lands in the terrain grid and coin in the object grid, so
  // the second must not replace the first.
  ASSERT_FALSE(editor.Paint(3, 3, Tiles::dirt));
  ASSERT_FALSE(editor.Paint(3, 3, Tiles::coin));
  const levels::Cell cell = editor.Pick(3, 3);
  EXPECT_EQ(cell.terrain.tile, Tiles::dirt);
  ASSERT_TRUE(cell.HasObject());
  EXPECT_EQ(cell.object.tile, Tiles::coin);
  // One Erase clears both grids: the terrain becomes open air and the object goes.
  ASSERT_FALSE(editor.Erase(3, 3));
  EXPECT_EQ(editor.Pick(3, 3).terrain.tile, Tiles::openAir);
  EXPECT_FALSE(editor.Pick(3, 3).HasObject());
}

TEST(EditorTest, CommandsOutsideTheMapOrOnUndeclaredLayersChangeNothing) {
  const std::string text = ReadFile(ShippedLevels().front());
  Editor editor = EditorOf(text);
  const int width = editor.Document().Width();
  // Here a returned problem is what's wanted. Columns run from 0 to width - 1, so width is the
  // first one outside.
  EXPECT_TRUE(editor.Paint(width, 0, Tiles::coin));
  EXPECT_TRUE(editor.Fill(-1, 0, Tiles::coin));
  EXPECT_TRUE(editor.MoveToLayer({0, 0, 1, 1}, 9));
  // Taking width columns off the left would leave none, so the resize must be refused.
  EXPECT_TRUE(editor.Resize({-width, 0, 0, 0}));
  // A refused command must not leave an undo step behind either.
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(TextOf(editor), text);
}

// Thousands of random commands, then as many undos: the original bytes; then as many
// redos: the edited bytes.
TEST(EditorTest, RandomEditsAllUndoneGiveBackTheBytes) {
  // Few kinds of tile, so that cells repeat as in a real level and the legend stays small.
  const int tiles[] = {Tiles::coin,        Tiles::dirt,       Tiles::grass,         Tiles::openAir,
                       Tiles::floorHazard, Tiles::checkpoint, Tiles::twoStateBlock, Tiles::exit};
  auto levels = ShippedLevels();
  // Sorting makes front() and back() the same two levels on each machine.
  std::sort(levels.begin(), levels.end());
  for (const fs::path& path : {levels.front(), levels.back()}) {
    SCOPED_TRACE(path.string());
    const std::string text = ReadFile(path);
    Editor editor = EditorOf(text);
    // The fixed seed, with a plain remainder in place of a library distribution, gives the same
    // numbers with each standard library, so a failing run can be repeated.
    std::mt19937 random(1234);
    // Gives 0 to n - 1. n must not be 0, as the remainder would then divide by zero.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int steps = 0;
    for (int i = 0; i < 3000; ++i) {
      const auto& document = editor.Document();
      const int width = document.Width(), height = document.Height();
      const int tile = tiles[below(std::size(tiles))];
      const int layers = static_cast<int>(levels::LayersOf(document).size());
      editor.SetPaintLayer(layers > 0 ? below(layers) : 0);
      const int x = below(width), y = below(height);
      // The last two numbers are drawn apart from x and y and may be 0; commands given such a
      // rectangle must still succeed.
      const CellRect rect{x, y, below(width), below(height)};
      std::optional<std::string> problem;
      // Of the 20 draws, 7 to 19 fall to the default, so about two thirds of the commands are
      // single paints.
      switch (below(20)) {
        case 0:
          problem = editor.Fill(x, y, tile);
          break;
        case 1:
        case 2:
          problem = editor.PaintRect(rect, tile);
          break;
        case 3:
          problem = editor.EraseRect(rect);
          break;
        case 4:
          problem = layers < 3 ? editor.AddLayer({static_cast<std::uint8_t>(below(2)), 0})
                               : editor.MoveToLayer(rect, below(layers));
          break;
        case 5:
          // Each side changes by -2 to 2, so at most 4 columns or rows go: a map 9 wide keeps at
          // least 5. Smaller maps only grow, so a resize can't run out of cells.
          if (width > 8 && height > 8)
            problem = editor.Resize({below(5) - 2, below(5) - 2, below(5) - 2, below(5) - 2});
          else
            problem = editor.Resize({1, 1, 1, 1});
          break;
        case 6:
          problem = editor.Erase(x, y);
          break;
        default:
          problem = editor.Paint(x, y, tile);
          break;
      }
      ASSERT_FALSE(problem) << *problem;
      if (editor.CanUndo()) ++steps;
    }
    const std::string edited = TextOf(editor);
    int undone = 0;
    while (editor.Undo()) ++undone;
    // The bound lies below the 3000 commands, which leaves room for some that add no undo step,
    // yet still proves a long history.
    EXPECT_GT(undone, 2000);
    EXPECT_EQ(TextOf(editor), text);
    while (editor.Redo()) {
    }
    EXPECT_EQ(TextOf(editor), edited);
    // The edited text is level text the reader takes.
    EXPECT_TRUE(std::holds_alternative<levels::LevelDocument>(
        levels::ReadLevelText(edited, path.filename().string())));
  }
}

}  // namespace
}  // namespace scamper::editor
