// Regions, layers and strokes in the editor: fill, copy, paste and move of a region,
// removing a layer, resizing, a stroke of many commands; each one undoable step that
// gives back the exact bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <variant>

#include "editor/editor.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "support/run_tool.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {
namespace {

namespace fs = std::filesystem;

// Three layers; 'R' is a gate on layer 1, 's' bricks under a switch on layer 2, 'm'
// bricks on layer 0 under a coin on layer 1.
constexpr const char* kLevel =
    "# three layers\n"
    "layer 0 ground 0 autoon 0\n"
    "layer 1 ground 0 autoon 0\n"
    "layer 2 ground 1 autoon 1   # the switch\n"
    "\n"
    "legend\n"
    "  R = terrain gate-red layer 1   # red gate\n"
    "  s = terrain bricks object switch-floor layer 2\n"
    "  m = terrain bricks object coin layer 1\n"
    "\n"
    "map\n"
    "##########\n"
    "#S.R.o..E#\n"
    "#.ms..C..#\n"
    "#=^=.....#\n"
    "##########\n";

Editor EditorOf(const std::string& text) {
  auto read = levels::ReadLevelText(text, "level.txt");
  EXPECT_TRUE(std::holds_alternative<levels::LevelDocument>(read));
  return Editor(std::get<levels::LevelDocument>(read));
}

std::string TextOf(const Editor& editor) { return levels::WriteLevelText(editor.Document()); }

bool IsEmpty(const levels::Cell& cell) {
  return cell.terrain.tile == Tiles::openAir && cell.terrain.layer == 0 && !cell.HasObject();
}

std::optional<std::string> CopyProblem(const std::variant<Clipboard, std::string>& copied) {
  if (const auto* problem = std::get_if<std::string>(&copied)) return *problem;
  return std::nullopt;
}

// Undoes one step and checks that it gave back `text`.
void ExpectOneUndoGivesBack(Editor& editor, const std::string& text) {
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(TextOf(editor), text);
  EXPECT_FALSE(editor.CanUndo());
}

std::string MapOf(const Editor& editor) {
  const std::string text = TextOf(editor);
  return text.substr(text.find("map\n") + 4);
}

// Fill reaches the 4-connected cells alike, around corners up and down, and no others.
TEST(EditorFillTest, FillReachesExactlyTheConnectedAlikeCells) {
  const std::string text =
      "map\n"
      "#########\n"
      "#...#...#\n"
      "#.#.#.#.#\n"
      "#.#...#.#\n"
      "#.#####.#\n"
      "#S......#\n"
      "###.#####\n"
      "#...#..E#\n"
      "#########\n";
  Editor editor = EditorOf(text);
  ASSERT_FALSE(editor.Fill(7, 1, Tiles::coin));
  EXPECT_EQ(MapOf(editor),
            "#########\n"
            "#ooo#ooo#\n"
            "#o#o#o#o#\n"
            "#o#ooo#o#\n"
            "#o#####o#\n"
            "#Soooooo#\n"
            "###o#####\n"
            "#ooo#..E#\n"
            "#########\n");
  ExpectOneUndoGivesBack(editor, text);
}

TEST(EditorRegionTest, PasteCopiesBothGridsWithTheirLayersAndClipsAtTheEdge) {
  Editor editor = EditorOf(kLevel);
  const auto copied = editor.Copy({4, 2, 1, 1});  // corners in either order
  ASSERT_TRUE(std::holds_alternative<Clipboard>(copied));
  const Clipboard& clipboard = std::get<Clipboard>(copied);
  ASSERT_EQ(clipboard.width, 4);
  ASSERT_EQ(clipboard.height, 2);

  ASSERT_FALSE(editor.Paste(clipboard, 4, 2));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(editor.Pick(4 + x, 2 + y), clipboard.At(x, y));
  EXPECT_EQ(editor.Pick(6, 3).object.layer, 2);  // the switch kept its layer
  ExpectOneUndoGivesBack(editor, kLevel);

  EXPECT_TRUE(editor.Paste(clipboard, INT32_MAX, 0));
  EXPECT_TRUE(editor.Paste(clipboard, INT32_MIN, INT32_MIN));
  // Only the columns inside the map are pasted.
  ASSERT_FALSE(editor.Paste(clipboard, 8, 0));
  EXPECT_EQ(editor.Pick(8, 0), clipboard.At(0, 0));
  EXPECT_EQ(editor.Pick(9, 1), clipboard.At(1, 1));
  ExpectOneUndoGivesBack(editor, kLevel);
}

TEST(EditorRegionTest, MoveLeavesEmptyCellsBehindInOneStep) {
  Editor editor = EditorOf(kLevel);
  const Clipboard before = std::get<Clipboard>(editor.Copy({1, 1, 3, 2}));
  ASSERT_FALSE(editor.MoveRegion({1, 1, 3, 2}, 2, 1));  // overlaps where it came from
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(editor.Pick(3 + x, 2 + y), before.At(x, y));
  for (int x = 1; x <= 3; ++x) EXPECT_TRUE(IsEmpty(editor.Pick(x, 1)));
  EXPECT_TRUE(IsEmpty(editor.Pick(1, 2)));
  EXPECT_TRUE(IsEmpty(editor.Pick(2, 2)));
  ExpectOneUndoGivesBack(editor, kLevel);
}

TEST(EditorRegionTest, RemovingALayerTakesItsTilesAndRenumbersTheLaterOnes) {
  Editor editor = EditorOf(kLevel);
  editor.SetPaintLayer(2);
  ASSERT_FALSE(editor.RemoveLayer(1));
  EXPECT_EQ(levels::LayersOf(editor.Document()).size(), 2u);
  EXPECT_EQ(levels::LayersOf(editor.Document())[1], (levels::LayerRecord{1, 1}));
  EXPECT_EQ(editor.PaintLayer(), 1);
  EXPECT_TRUE(IsEmpty(editor.Pick(3, 1)));  // the gate went
  const levels::Cell coinGone = editor.Pick(2, 2);
  EXPECT_EQ(coinGone.terrain.tile, TileByWord("bricks").value());
  EXPECT_FALSE(coinGone.HasObject());
  EXPECT_EQ(editor.Pick(3, 2).object.layer, 1);           // the switch moved down
  EXPECT_EQ(editor.Pick(5, 1).object.tile, Tiles::coin);  // layer 0 kept
  const std::string removed = TextOf(editor);
  EXPECT_EQ(removed.find("layer 2"), std::string::npos);
  EXPECT_NE(removed.find("autoon 1   # the switch"), std::string::npos) << "comments are kept";
  EXPECT_TRUE(
      std::holds_alternative<levels::LevelDocument>(levels::ReadLevelText(removed, "removed.txt")));
  ExpectOneUndoGivesBack(editor, kLevel);
  ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(TextOf(editor), removed);
}

// A resize keeps only the cells it cut off and the rows' texts, yet undoing it gives back
// the bytes and redoing it the resized map.
TEST(EditorRegionTest, ResizeOnEachSideUndoesToTheBytes) {
  // The last two cut more columns or rows off one side than the map has, and grow the
  // other: no cell of the old map is left.
  const levels::Margins cases[] = {{-1, -1, -1, -1}, {2, 0, 0, 3},   {0, -2, 0, 1}, {-3, 1, 2, -1},
                                   {0, 0, -9, 0},    {-12, 0, 5, 0}, {0, -7, 0, 4}};
  for (const levels::Margins& grow : cases) {
    SCOPED_TRACE(std::to_string(grow.left) + " " + std::to_string(grow.top) + " " +
                 std::to_string(grow.right) + " " + std::to_string(grow.bottom));
    Editor editor = EditorOf(kLevel);
    const Clipboard corner = std::get<Clipboard>(editor.Copy({1, 1, 1, 1}));
    ASSERT_FALSE(editor.Paint(1, 1, Tiles::coin));  // a row no longer as it was read
    ASSERT_FALSE(editor.Resize(grow));
    EXPECT_EQ(editor.Document().Width(), 10 + grow.left + grow.right);
    EXPECT_EQ(editor.Document().Height(), 5 + grow.top + grow.bottom);
    const std::string resized = TextOf(editor);
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(TextOf(editor), kLevel);
    EXPECT_EQ(editor.Pick(1, 1), corner.At(0, 0));
    ASSERT_TRUE(editor.Redo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(TextOf(editor), resized);
  }
}

// A pencil dragged over cells, one of a kind the legend lacks, is one step.
TEST(EditorStrokeTest, AStrokeOfManyCommandsIsOneStep) {
  Editor editor = EditorOf(kLevel);
  ASSERT_FALSE(editor.Paint(8, 3, Tiles::coin));
  const std::string before = TextOf(editor);
  editor.BeginStroke();
  ASSERT_FALSE(editor.Paint(1, 1, Tiles::coin));
  ASSERT_FALSE(editor.Paint(2, 1, TileByWord("gate-red").value()));  // a new legend entry
  ASSERT_FALSE(editor.Erase(3, 1));
  ASSERT_FALSE(editor.Paint(2, 3, Tiles::coin));
  editor.EndStroke();
  ASSERT_FALSE(editor.Paint(4, 3, Tiles::coin));  // after the stroke: a step of its own
  const std::string after = TextOf(editor);
  ASSERT_TRUE(editor.Undo());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(TextOf(editor), before);
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(TextOf(editor), kLevel);
  while (editor.Redo()) {
  }
  EXPECT_EQ(TextOf(editor), after);
}

TEST(EditorRegionTest, RefusedCommandsChangeNothing) {
  Editor editor = EditorOf(kLevel);
  const Clipboard onLayer2 = std::get<Clipboard>(editor.Copy({3, 2, 3, 2}));
  Editor noLayers = EditorOf("map\n####\n#SE#\n####\n");
  Editor limited(noLayers.Document(), 12);
  const struct {
    const char* what;
    std::optional<std::string> problem;
  } cases[] = {
      {"copy outside", CopyProblem(editor.Copy({0, 0, 10, 0}))},
      {"paste nothing", editor.Paste(Clipboard{}, 1, 1)},
      {"paste off the map", editor.Paste(onLayer2, 10, 0)},
      {"paste onto a level without the layer", noLayers.Paste(onLayer2, 1, 1)},
      {"move off the map", editor.MoveRegion({1, 1, 2, 2}, 0, 3)},
      {"move from outside", editor.MoveRegion({-1, 1, 2, 2}, 1, 0)},
      {"remove layer 0", editor.RemoveLayer(0)},
      {"remove an undeclared layer", editor.RemoveLayer(3)},
      {"grow past what the game takes", editor.Resize({0, 0, 100000, 100000})},
      {"grow past the editor's limit", limited.Resize({0, 0, 1, 1})},
      {"move by the most a number holds", editor.MoveRegion({1, 1, 2, 2}, INT32_MAX, 0)},
  };
  for (const auto& refused : cases) EXPECT_TRUE(refused.problem) << refused.what;
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(noLayers.CanUndo());
  EXPECT_FALSE(limited.CanUndo());
  EXPECT_EQ(TextOf(editor), kLevel);
}

// Thousands of region and layer commands among paints, then as many undos: the original
// bytes; then as many redos: the edited bytes.
TEST(EditorRegionTest, RandomRegionAndLayerEditsAllUndoneGiveBackTheBytes) {
  const int tiles[] = {Tiles::coin, Tiles::dirt, TileByWord("gate-red").value(), Tiles::openAir,
                       Tiles::exit};
  Editor editor = EditorOf(kLevel);
  std::mt19937 random(77);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Clipboard clipboard = std::get<Clipboard>(editor.Copy({0, 0, 2, 2}));
  int done = 0;
  for (int i = 0; i < 3000; ++i) {
    const int width = editor.Document().Width(), height = editor.Document().Height();
    const int layers = static_cast<int>(levels::LayersOf(editor.Document()).size());
    const int x = below(width), y = below(height);
    const CellRect rect{x, y, below(width), below(height)};
    std::optional<std::string> problem;
    switch (below(8)) {
      case 0:
        clipboard = std::get<Clipboard>(editor.Copy(rect));
        continue;
      case 1:
        problem = editor.Paste(clipboard, x - 1, y - 1);
        break;
      case 2: {
        const int dx = below(width) - std::min(rect.x0, rect.x1);
        const int dy = below(height) - std::min(rect.y0, rect.y1);
        if (editor.MoveRegion(rect, dx, dy)) continue;  // off the map: refused
        break;
      }
      case 3:
        problem = layers > 2 ? editor.RemoveLayer(1 + below(layers - 1))
                             : editor.AddLayer({static_cast<std::uint8_t>(below(2)), 1});
        break;
      case 4:
        problem = editor.SetLayer(below(std::max(layers, 1)), {1, static_cast<std::uint8_t>(i)});
        if (layers == 0) continue;
        break;
      default:
        editor.SetPaintLayer(below(std::max(layers, 1)));
        problem = editor.Paint(x, y, tiles[below(std::size(tiles))]);
        break;
    }
    // A paste of cells on a layer since removed, or wholly off the map, is refused;
    // everything else is done.
    if (problem && (problem->find("copied cells") != std::string::npos ||
                    problem->find("outside the map") != std::string::npos))
      continue;
    ASSERT_FALSE(problem) << *problem;
    ++done;
  }
  const std::string edited = TextOf(editor);
  int undone = 0;
  while (editor.Undo()) ++undone;
  EXPECT_GT(undone, 1000);
  EXPECT_EQ(TextOf(editor), kLevel);
  while (editor.Redo()) {
  }
  EXPECT_EQ(TextOf(editor), edited);
  EXPECT_TRUE(
      std::holds_alternative<levels::LevelDocument>(levels::ReadLevelText(edited, "edited.txt")));
}

TEST(EditorRegionTest, BatchCommandsThroughTheProgram) {
  const fs::path dir = fs::temp_directory_path() / ("scamper-region-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path level = dir / "level.txt", edited = dir / "edited.txt", back = dir / "back.txt";
  std::ofstream(level, std::ios::binary) << kLevel;
  const fs::path script = dir / "edits";
  std::ofstream(script) << "copy 1 1 3 2\npaste 5 3\nmove 5 3 7 4 1 -1\nlayer set 2 3 0\n"
                           "layer remove 1\nsave "
                        << edited.string() << "\nundo\nundo\nundo\nundo\nsave " << back.string()
                        << "\n";
  const auto run = test::RunTool("edit", {level.string(), "--batch", script.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  auto read = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  EXPECT_EQ(read(back), kLevel);
  const std::string text = read(edited);
  Editor expected = EditorOf(kLevel);
  const Clipboard copied = std::get<Clipboard>(expected.Copy({1, 1, 3, 2}));
  ASSERT_FALSE(expected.Paste(copied, 5, 3));
  ASSERT_FALSE(expected.MoveRegion({5, 3, 7, 4}, 1, -1));
  ASSERT_FALSE(expected.SetLayer(2, {3, 0}));
  ASSERT_FALSE(expected.RemoveLayer(1));
  EXPECT_EQ(text, TextOf(expected));

  for (const char* bad : {"paste 1 1", "layer remove 0", "move 1 1 2 2 0 9", "layer set 9 0 0",
                          "copy 1 1 99 1", "layer drop 1"}) {
    SCOPED_TRACE(bad);
    std::ofstream(script) << bad << "\n";
    const auto refused = test::RunTool("edit", {level.string(), "--batch", script.string()});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find(script.string() + ":1: error: "), std::string::npos) << refused.err;
  }
  std::ofstream(script) << "jump\x7f\n";
  const auto unprintable = test::RunTool("edit", {level.string(), "--batch", script.string()});
  EXPECT_NE(unprintable.err.find("unknown command 'jump\\x7f'"), std::string::npos)
      << unprintable.err;
  EXPECT_EQ(read(level), kLevel);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace scamper::editor
