#pragma once
// The level editor's state and commands, without any device: a level document, the
// layer new tiles go on, and unbounded undo and redo with one step per command (a
// stroke). The window, the page and the batch mode only turn their input into these.

#include <optional>
#include <string>
#include <vector>

#include "editor/edit_step.hpp"
#include "level/level_document.hpp"
#include "level/level_edits.hpp"

namespace scamper::editor {

// A rectangle of cells, both corners included, in either order.
struct CellRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// Whether a tile goes to the terrain grid (ground, scenery, empty) or the object grid.
bool IsTerrainTile(int tile);

class Editor {
 public:
  explicit Editor(levels::LevelDocument document);

  const levels::LevelDocument& Document() const { return document_; }

  // The layer that painted tiles go on.
  int PaintLayer() const { return paintLayer_; }
  void SetPaintLayer(int layer) { paintLayer_ = layer; }

  // Each returns a message saying why nothing changed, or none when the command was done.
  // A tile goes to the grid it belongs to; the other grid keeps what it had.
  std::optional<std::string> Paint(int x, int y, int tile);
  std::optional<std::string> PaintRect(CellRect rect, int tile);
  // The 4-connected cells that are the same as [x, y].
  std::optional<std::string> Fill(int x, int y, int tile);
  // Leaves the cell empty: no object, empty terrain on layer 0.
  std::optional<std::string> Erase(int x, int y);
  std::optional<std::string> EraseRect(CellRect rect);
  std::optional<std::string> AddLayer(levels::LayerRecord record);
  std::optional<std::string> SetLayer(int index, levels::LayerRecord record);
  // Puts the tiles of the cells in `rect` (not empty terrain) on layer `layer`.
  std::optional<std::string> MoveToLayer(CellRect rect, int layer);
  // Grows (or, negative, shrinks) the map on each side; new cells are empty.
  std::optional<std::string> Resize(const levels::Margins& grow);

  // The cell at [x, y] as the picker reads it.
  levels::Cell Pick(int x, int y) const;

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }
  bool Undo();
  bool Redo();

  // Whether the document differs from the one last saved (or opened).
  bool Modified() const { return done_ != saved_; }
  void MarkSaved() { saved_ = done_; }
  // Marks the document as differing from any saved one (work brought back from recovery).
  void MarkUnsaved() { saved_ = SIZE_MAX; }

 private:
  template <typename Change>
  std::optional<std::string> Stroke(const std::vector<std::pair<int, int>>& cells, Change change);
  std::optional<std::string> CheckCell(int x, int y) const;
  std::optional<std::string> CheckRect(CellRect& rect) const;
  std::optional<std::string> CheckLayer(int layer) const;
  void Commit(EditStep step);

  levels::LevelDocument document_;
  int paintLayer_ = 0;
  std::vector<EditStep> history_;
  std::size_t done_ = 0;   // steps of history_ in effect
  std::size_t saved_ = 0;  // done_ when last saved
};

}  // namespace scamper::editor
