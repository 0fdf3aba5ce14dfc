/*
 * Groups the editor's single commands into strokes, so one undo or redo covers a whole stroke.
 * Begin and End bracket a stroke; Undo and Redo refuse while one is open.
 */
#include "platform/editor/stroke_history.hpp"

namespace scamper::editwin {

void StrokeHistory::Begin(const editor::Editor& editor) {
  revisionAtBegin_ = editor.Revision();
  inStroke_ = true;
}

void StrokeHistory::End(const editor::Editor& editor) {
  if (!inStroke_) return;
  inStroke_ = false;
  // Within a stroke every change is a new command.
  const auto steps = static_cast<std::size_t>(editor.Revision() - revisionAtBegin_);
  // A stroke that changed nothing leaves the redo list alone. Revisions 10 to 13 make one stroke
  // of 3 steps.
  if (steps == 0) return;
  done_.push_back(steps);
  undone_.clear();
}

bool StrokeHistory::Undo(editor::Editor& editor) {
  if (inStroke_ || done_.empty()) return false;
  for (std::size_t i = 0; i < done_.back(); ++i) editor.Undo();
  undone_.push_back(done_.back());
  done_.pop_back();
  return true;
}

bool StrokeHistory::Redo(editor::Editor& editor) {
  if (inStroke_ || undone_.empty()) return false;
  for (std::size_t i = 0; i < undone_.back(); ++i) editor.Redo();
  done_.push_back(undone_.back());
  undone_.pop_back();
  return true;
}

}  // namespace scamper::editwin
