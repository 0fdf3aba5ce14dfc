#pragma once
// Undo and redo by the author's strokes: a drag of the pencil or the eraser is many
// editor commands (one a cell) and one stroke, which undo takes back whole.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/editor.hpp"

namespace scamper::editwin {

class StrokeHistory {
 public:
  // Every editor command between Begin and End belongs to one stroke.
  void Begin(const editor::Editor& editor);
  void End(const editor::Editor& editor);
  bool InStroke() const { return inStroke_; }

  bool Undo(editor::Editor& editor);
  bool Redo(editor::Editor& editor);

 private:
  std::vector<std::size_t> done_;    // commands of each stroke in effect
  std::vector<std::size_t> undone_;  // commands of each stroke undone, last on top
  std::uint64_t revisionAtBegin_ = 0;
  bool inStroke_ = false;
};

}  // namespace scamper::editwin
