// Strokes of the pencil and the eraser: the cells a drag went over, changed as one step.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "editor/editor.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editor {
namespace {

// Open air inside a wall.
constexpr const char* kLevel =
    "layer 0 ground 0 autoon 0\n"
    "map\n"
    "######\n"
    "#....#\n"
    "#....#\n"
    "######\n";

// std::get throws if the reader returned anything but a document, so a malformed kLevel fails the
// test that opens it.
Editor Open() {
  auto read = levels::ReadLevelText(kLevel, "level.txt");
  return Editor(std::get<levels::LevelDocument>(std::move(read)));
}

std::string TextOf(const Editor& editor) { return levels::WriteLevelText(editor.Document()); }

TEST(EditorStrokeTest, AStrokeIsOneStepAndPaintsAsARectangleDoes) {
  const std::vector<std::pair<int, int>> row = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  Editor stroked = Open();
  ASSERT_FALSE(stroked.PaintCells(row, Tiles::coin));
  Editor rectangle = Open();
  ASSERT_FALSE(rectangle.PaintRect({1, 1, 4, 1}, Tiles::coin));
  EXPECT_EQ(TextOf(stroked), TextOf(rectangle));

  ASSERT_TRUE(stroked.Undo());
  EXPECT_FALSE(stroked.CanUndo());
  // This holds only while kLevel is spelled exactly as the writer lays it out.
  EXPECT_EQ(TextOf(stroked), kLevel);
}

TEST(EditorStrokeTest, AnEraserStrokeEmptiesItsCellsInOneStep) {
  Editor editor = Open();
  ASSERT_FALSE(editor.PaintRect({1, 1, 4, 2}, Tiles::coin));
  const std::string painted = TextOf(editor);
  // Cell (1, 1) comes twice, as when a drag crosses its own path; the repeat must neither fail nor
  // add a second step.
  ASSERT_FALSE(editor.EraseCells({{1, 1}, {2, 2}, {1, 1}}));
  EXPECT_FALSE(editor.Pick(1, 1).HasObject());
  EXPECT_FALSE(editor.Pick(2, 2).HasObject());
  // Cell (2, 1) lies in the box around the two erased cells but was not listed, so its coin must
  // stay.
  EXPECT_TRUE(editor.Pick(2, 1).HasObject());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(TextOf(editor), painted);
}

TEST(EditorStrokeTest, AStrokeThatLeavesTheMapChangesNothing) {
  Editor editor = Open();
  // Columns run from 0 to 5, so x 6 is one past the edge; the valid (1, 1) must stay unpainted
  // too.
  EXPECT_TRUE(editor.PaintCells({{1, 1}, {6, 1}}, Tiles::coin));
  EXPECT_TRUE(editor.EraseCells({{0, -1}}));
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(TextOf(editor), kLevel);
}

}  // namespace
}  // namespace scamper::editor
