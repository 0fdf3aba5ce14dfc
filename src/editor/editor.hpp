#pragma once
// The level editor's state and commands, without any device: a level document, the
// layer new tiles go on, and unbounded undo and redo with one step per command (a
// stroke). The window, the page and the batch mode only turn their input into these.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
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

// The cells of a rectangle, both grids with their layer numbers: what a copy takes and a
// paste puts down. Row by row from the top-left.
struct Clipboard {
  int width = 0;
  int height = 0;
  std::vector<levels::Cell> cells;

  bool Empty() const { return cells.empty(); }
  const levels::Cell& At(int x, int y) const {
    return cells[static_cast<std::size_t>(y) * width + x];
  }
};

// Whether a tile goes to the terrain grid (ground, scenery, empty) or the object grid.
bool IsTerrainTile(int tile);

class Editor {
  struct Placed {
    int x = 0;
    int y = 0;
    levels::Cell cell;
  };

 public:
  // `cellLimit`: the most cells a resize may make (beside what the game takes at all).
  explicit Editor(levels::LevelDocument document, std::uint64_t cellLimit = UINT64_MAX);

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
  // Removes layer `layer` (not 0) with its tiles; the later layers move down by one.
  std::optional<std::string> RemoveLayer(int layer);
  // Puts the tiles of the cells in `rect` (not empty terrain) on layer `layer`.
  std::optional<std::string> MoveToLayer(CellRect rect, int layer);
  // The cells of `rect`; a problem when it does not lie in the map.
  std::variant<Clipboard, std::string> Copy(CellRect rect) const;
  // Puts the clipboard's cells (both grids) with its top-left at [x, y]; what falls
  // outside the map is left out.
  std::optional<std::string> Paste(const Clipboard& clipboard, int x, int y);
  // Moves the cells of `rect` by [dx, dy] in one step, leaving empty cells behind;
  // refused when any of them would leave the map.
  std::optional<std::string> MoveRegion(CellRect rect, int dx, int dy);
  // Grows (or, negative, shrinks) the map on each side; new cells are empty.
  std::optional<std::string> Resize(const levels::Margins& grow);

  // The cell at [x, y] as the picker reads it.
  levels::Cell Pick(int x, int y) const;

  // Counts the changes of the document (undo and redo too): a check or a drawing made of
  // revision N is up to date while Revision() is N.
  std::uint64_t Revision() const { return revision_; }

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
  std::optional<std::string> Place(const std::vector<Placed>& cells);
  std::optional<std::string> CheckCell(int x, int y) const;
  std::optional<std::string> CheckRect(CellRect& rect) const;
  std::optional<std::string> CheckLayer(int layer) const;
  void Commit(EditStep step);

  levels::LevelDocument document_;
  int paintLayer_ = 0;
  std::vector<EditStep> history_;
  std::size_t done_ = 0;   // steps of history_ in effect
  std::size_t saved_ = 0;  // done_ when last saved
  std::uint64_t cellLimit_;
  std::uint64_t revision_ = 0;
};

}  // namespace scamper::editor
