#pragma once
// The editor page's state: the sheets it draws with, the level being edited and its file
// name, the layers shown, the selection and the cells copied, the findings of the level
// checks, the last test run, and the buffers the page's script reads results from.
// The page's script turns pointer and keyboard events into these calls (editor.js);
// every change to the level is a command of the Editor.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "editor/play_test.hpp"
#include "editor/run_windows.hpp"
#include "editor/sliced_deep_check.hpp"
#include "level/level_edits.hpp"
#include "platform/web/editor_view.hpp"
#include "render/sheet.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

class EditorPage {
 public:
  EditorPage(Sheets sheets, levels::LevelDocument document, std::string name);

  editor::Editor& editor() { return editor_; }
  const std::string& name() const { return name_; }

  // A new walled level of `width` x `height` cells named `name`; why not otherwise.
  std::optional<std::string> New(int width, int height, std::string name);
  // Opens the level file `name` (level text, or a map file when it ends in ".dat") from
  // its bytes; why it cannot be opened ("name:3:7: error: ...") otherwise.
  std::optional<std::string> Open(const std::string& name, const std::string& bytes);
  // Takes `text` (kept from an earlier visit) as the unsaved work on `name`.
  std::optional<std::string> Recover(const std::string& name, const std::string& text);

  // The view, drawn at `place` with the cells `pointer` framed.
  const Image& Draw(const EditorViewPlace& place, std::optional<editor::CellRect> pointer);
  // A tile as the palette shows it: its frame as the level starts, 4 pixels a pixel.
  const Image& TileIcon(int tile);

  // What the status line says of cell [x, y]: its tiles and their layers.
  std::string Describe(int x, int y) const;
  // Every tile of the catalogue a level can use, a line each: "number kind word name".
  static std::string TileList();

  // The level checks' findings on the level as it is now (run again once it changed),
  // then the deep check's once it is done on this version.
  const std::vector<editor::Finding>& Findings();
  // Runs the deep check for about `slice`, going on where the last slice stopped; an
  // edit since drops it and starts again on the level as it is now.
  void StepDeepCheck(std::chrono::microseconds slice);
  // Whether the deep check has yet to finish on the level as it is now.
  bool DeepCheckRunning() const;
  // The states the deep check holds (or held, once done).
  std::size_t DeepCheckStates() const { return deep_ ? deep_->States() : 0; }
  // Marks the cell of a finding the author went to; none clears it.
  void Show(std::optional<levels::CellPosition> cell) { shown_ = cell; }

  // Layers: how they are shown, and which are hidden.
  void SetLayerShow(LayerShow show) { layers_.show = show; }
  LayerShow LayerShown() const { return layers_.show; }
  void HideLayer(int layer, bool hidden);
  bool LayerHidden(int layer) const;
  // Removes the paint layer with its tiles; the one below becomes the paint layer.
  std::optional<std::string> RemovePaintLayer();
  // Changes the paint layer's ground and autoon, as one step.
  std::optional<std::string> SetPaintLayerRecord(levels::LayerRecord record);
  // Puts the tiles of the selected cells on the paint layer.
  std::optional<std::string> MoveSelectionToLayer();

  // The selection, a rectangle of cells inside the map.
  void Select(std::optional<editor::CellRect> cells) { selection_ = cells; }
  const std::optional<editor::CellRect>& Selection() const { return selection_; }
  // Copies the selected cells (and erases them when `cut`).
  std::optional<std::string> CopySelection(bool cut);
  const std::optional<editor::Clipboard>& Copied() const { return clipboard_; }
  // Puts the cells copied with their top-left at [x, y]; they become the selection.
  std::optional<std::string> PasteAt(int x, int y);
  // Moves the selected cells by [dx, dy], and the selection with them.
  std::optional<std::string> MoveSelection(int dx, int dy);
  // Grows (or shrinks) the map on each side; the selection goes.
  std::optional<std::string> Resize(const levels::Margins& grow);

  // The level's text as it would be saved, and its map file's bytes.
  std::string Text() const;
  std::vector<std::uint8_t> MapBytes() const;
  // The first error that keeps the level from being played, if any.
  std::optional<std::string> FirstError() const;

  std::optional<std::string> PlayTest(std::optional<std::pair<int, int>> start);
  // Solves the level as it is now and plays the solution as a test run from its start;
  // why not otherwise (the level's first error, or why it has no solution).
  std::optional<std::string> Solve();
  // Why the last test run cannot be kept as the level's solution, if it can't.
  std::optional<std::string> WhyNoSolution() const;
  // The last test run while the level is as it was played, for its key marks, and the
  // timing window of each of its keys.
  const editor::PlayTest* LastRunOnThisLevel() const;
  const editor::RunWindows& LastRunWindows() const { return lastRunWindows_; }
  // The solution's text and its file's name (NAME.keys for NAME.txt).
  std::string SolutionText() const;
  std::string SolutionName() const;

 private:
  // A level just opened or made: nothing of the one before stays.
  void Replace(editor::Editor editor, std::string name);
  // Keeps `run`, played on `revision`, as the last test run.
  std::function<void(editor::PlayTest run)> KeepRunOf(std::uint64_t revision);

  Sheets sheets_;
  editor::Editor editor_;
  std::string name_;
  EditorViewLayers layers_;
  std::optional<editor::CellRect> selection_;
  std::optional<editor::Clipboard> clipboard_;
  std::optional<levels::CellPosition> shown_;
  std::vector<editor::Finding> levelFindings_;
  std::vector<editor::Finding> findings_;  // the level checks', then the deep check's
  std::optional<std::uint64_t> checkedRevision_;
  std::optional<editor::SlicedDeepCheck> deep_;
  std::uint64_t deepRevision_ = 0;  // the level's revision deep_ checks
  std::optional<editor::PlayTest> lastRun_;
  std::uint64_t lastRunRevision_ = 0;  // the level's revision the run was played on
  editor::RunWindows lastRunWindows_;
  SoftwareCanvas view_;
  SoftwareCanvas icon_{32, 32};
};

}  // namespace scamper
