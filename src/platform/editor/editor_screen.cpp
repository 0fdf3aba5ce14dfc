/*
 * Turns keys, wheel steps and pointer events into edits of one level document, movements of the
 * view and messages for the user. An open dialog gets keys and clicks first; otherwise they go to
 * the current tool, the panel or a shortcut. Edits are enclosed by strokes_.Begin and
 * FinishStroke, so that one gesture is one step for undo. The checks and the solver work on the
 * side, and Update has to be called again and again to start them and collect their results.
 * Playing and quitting are only noted as a request, which the caller fetches with TakeRequest,
 * handing a finished run back through TestRunEnded.
 */
#include "platform/editor/editor_screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <variant>

#include "editor/recovery.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "platform/editor/editor_layout.hpp"
#include "platform/editor/palette.hpp"
#include "world/output_file.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper::editwin {
namespace {

// The wheel uses the same step: a dy of 2 scrolls by 128 pixels. It counts window pixels, not
// cells, so at a higher zoom one step passes fewer cells.
constexpr int kScrollStep = 64;  // window pixels an arrow key scrolls

std::string CellText(levels::CellPosition cell) {
  return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

// The points of a straight line from a to b, both included, so that a fast drag paints
// every cell it crosses.
std::vector<levels::CellPosition> LineCells(levels::CellPosition a, levels::CellPosition b) {
  // The error term weighs the steps made in x against those made in y. From (0, 0) to (3, 1) it
  // starts at 3 - 1 = 2 and the cells are (0, 0), (1, 0), (2, 1), (3, 1). If a equals b, the
  // result is that one cell.
  std::vector<levels::CellPosition> cells;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (levels::CellPosition at = a;;) {
    cells.push_back(at);
    if (at == b) break;
    // Read once for both tests: the first one changes error, and the second must still see the old
    // value for a diagonal step to come out right.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.y += sy;
    }
  }
  return cells;
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can report a tool added
// without a name. The return after it serves values outside the enumerators.
std::string_view ToolName(Tool tool) {
  switch (tool) {
    case Tool::pencil:
      return "pencil";
    case Tool::rectangle:
      return "rectangle";
    case Tool::fill:
      return "fill";
    case Tool::eraser:
      return "eraser";
    case Tool::picker:
      return "picker";
    case Tool::select:
      return "select";
  }
  return "";
}

// The keys named in these texts have to stay in step with the ones Answer and SizeKey react to.
std::vector<std::string_view> DialogLines(Dialog dialog) {
  switch (dialog) {
    case Dialog::unsaved:
      return {"This level has unsaved changes.", "Save them before closing?"};
    case Dialog::recovery:
      return {"Unsaved edits of an earlier session", "were kept. Bring them back?"};
    case Dialog::newSize:
      return {"A new level: choose its size in cells.", "Arrows or - + change it (Shift: by 10)."};
    case Dialog::none:
      break;
  }
  return {};
}

// Each button carries the key it stands for, so a click goes through Answer just as the key press
// does. The rows are centred on x = 400: the three of the unsaved dialog start at 240, 352 and
// 464, each 96 wide with gaps of 16, and end at 560.
std::vector<DialogButton> DialogButtons(Dialog dialog) {
  constexpr int kTop = kWindowH / 2 + 8, kH = 24, kW = 96;
  switch (dialog) {
    case Dialog::unsaved:
      return {{kWindowW / 2 - 160, kTop, kW, kH, "S save", 's'},
              {kWindowW / 2 - 48, kTop, kW, kH, "D discard", 'd'},
              {kWindowW / 2 + 64, kTop, kW, kH, "C cancel", 'c'}};
    case Dialog::recovery:
      return {{kWindowW / 2 - 104, kTop, kW, kH, "R recover", 'r'},
              {kWindowW / 2 + 8, kTop, kW, kH, "D discard", 'd'}};
    case Dialog::newSize: {
      // Beside the width and height lines (kSizeRowY), and below them.
      constexpr int kMinus = kWindowW / 2 - 40, kPlus = kWindowW / 2, kSmall = 32;
      // The upper pair sends Left and Right, which SizeKey takes for the width, the lower pair
      // Down and Up for the height.
      return {
          {kMinus, kSizeRowY - 4, kSmall, kH, "-", kKeyLeft},
          {kPlus, kSizeRowY - 4, kSmall, kH, "+", kKeyRight},
          {kMinus, kSizeRowY + kSizeRowGap - 4, kSmall, kH, "-", kKeyDown},
          {kPlus, kSizeRowY + kSizeRowGap - 4, kSmall, kH, "+", kKeyUp},
          {kWindowW / 2 - kW / 2, kSizeRowY + 2 * kSizeRowGap, kW, kH, "Enter make", kKeyEnter}};
    }
    case Dialog::none:
      break;
  }
  return {};
}

EditorScreen::EditorScreen(editor::Editor editor, std::string path,
                           std::optional<std::string> waitingRecovery)
    : editor_(std::move(editor)),
      path_(std::move(path)),
      tile_(Tiles::dirt),
      waitingRecovery_(std::move(waitingRecovery)) {
  if (waitingRecovery_) dialog_ = Dialog::recovery;
  // This must stay the first check added: Update treats the front slot as the level checks, which
  // the others wait for, and reads it without asking whether the list is empty.
  AddCheck("level checks", editor::LevelCheckFindings);
}

// At least 1 even for a document without layer records, so cycling with % LayerCount() cannot
// divide by zero and LayerCount() - 1 is a valid index.
int EditorScreen::LayerCount() const {
  return std::max<int>(1, static_cast<int>(levels::LayersOf(editor_.Document()).size()));
}

// The view of one layer alone overrides the hidden flags. In the other views a layer past the end
// of hidden_ counts as shown, because the list only grows when H is pressed on a layer.
bool EditorScreen::LayerHidden(int layer) const {
  if (layerView_ == LayerView::alone) return layer != editor_.PaintLayer();
  return layer >= 0 && layer < static_cast<int>(hidden_.size()) && hidden_[layer];
}

std::optional<levels::CellPosition> EditorScreen::PointerCell() const {
  return CellAt(view_, pointerX_, pointerY_, MapW(), MapH());
}

// The far corner follows the pointer and is held on the map, so a drag may end outside it: on a
// map 20 cells wide, an end at x = 25 becomes 19. The corners are not sorted; after a drag to the
// left x0 is greater than x1, and users of the rectangle must allow for that.
std::optional<editor::CellRect> EditorScreen::PendingRect() const {
  if (!rectStart_) return std::nullopt;
  const levels::CellPosition end = CellAtAnyway(view_, pointerX_, pointerY_);
  const auto clampX = [&](int x) { return std::clamp(x, 0, MapW() - 1); };
  const auto clampY = [&](int y) { return std::clamp(y, 0, MapH() - 1); };
  return editor::CellRect{rectStart_->x, rectStart_->y, clampX(end.x), clampY(end.y)};
}

void EditorScreen::PointerMoved(int x, int y) {
  // Uses the old pointer position, so it has to come before the assignments below. A pointer going
  // from x = 100 to 90 scrolls by +10, and the map follows the hand.
  if (dragging_) ScrollBy(view_, pointerX_ - x, pointerY_ - y, MapW(), MapH());
  pointerX_ = x;
  pointerY_ = y;
  // The tool is asked again because a key can change it in the middle of a stroke; movement then
  // paints nothing, and the release still ends the stroke.
  if (painting_ && (tool_ == Tool::pencil || tool_ == Tool::eraser))
    StrokeTo(CellAtAnyway(view_, x, y));
}

void EditorScreen::ButtonDown(Button button, int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  // The button list is made once, before the loop, so it stays the same even when Answer closes
  // the dialog or opens the next one.
  if (dialog_ != Dialog::none) {
    for (const DialogButton& b : DialogButtons(dialog_))
      if (button == Button::left && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
        Answer(b.key, {});
    return;
  }
  // Tested before the map area, so a drag of the view can start over the panel too and never
  // paints.
  if (button == Button::middle || (button == Button::left && spaceHeld_)) {
    dragging_ = true;
    return;
  }
  if (!InMapArea(x, y)) {
    if (button == Button::left) ClickPanel(x, y);
    return;
  }
  const auto cell = CellAt(view_, x, y, MapW(), MapH());
  // Picks with any tool in hand and leaves that tool active, while the picker tool below changes
  // back to the pencil.
  if (button == Button::right) {
    if (cell) Pick(*cell);
    return;
  }
  if (!cell) return;
  switch (tool_) {
    case Tool::pencil:
    case Tool::eraser:
      painting_ = true;
      // The stroke stays open until ButtonUp, so all the cells of the drag are undone together.
      // lastCell_ is set here because StrokeTo draws its first line from it.
      strokes_.Begin(editor_);
      lastCell_ = *cell;
      ApplyAt(*cell);
      break;
    case Tool::select:
      // A press inside the selection starts moving it; one outside falls through and starts a new
      // rectangle. The min and max are needed since the selection keeps its corners in the order
      // they were dragged.
      if (selection_ && cell->x >= std::min(selection_->x0, selection_->x1) &&
          cell->x <= std::max(selection_->x0, selection_->x1) &&
          cell->y >= std::min(selection_->y0, selection_->y1) &&
          cell->y <= std::max(selection_->y0, selection_->y1)) {
        moveFrom_ = *cell;
        break;
      }
      [[fallthrough]];
    case Tool::rectangle:
      rectStart_ = *cell;
      selection_.reset();
      break;
    case Tool::fill:
      strokes_.Begin(editor_);
      if (auto problem = editor_.Fill(cell->x, cell->y, tile_)) Say(*problem);
      FinishStroke();
      break;
    case Tool::picker:
      Pick(*cell);
      tool_ = Tool::pencil;
      break;
  }
}

void EditorScreen::ButtonUp(Button button, int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  // A left release ends a drag that was begun with Space held, even if Space has been let go in
  // the meantime.
  if (button == Button::middle || (button == Button::left && dragging_)) {
    dragging_ = false;
    return;
  }
  if (button != Button::left) return;
  if (painting_) {
    painting_ = false;
    FinishStroke();
  }
  if (moveFrom_) {
    const levels::CellPosition to = CellAtAnyway(view_, x, y);
    const int dx = to.x - moveFrom_->x, dy = to.y - moveFrom_->y;
    moveFrom_.reset();
    // A press and release in the same cell is no move: the selection stays and no stroke is
    // opened.
    if (dx == 0 && dy == 0) return;
    strokes_.Begin(editor_);
    // The selection follows its cells only if the move succeeded, so that it can be dragged on
    // from there; after a refusal it stays around the cells that have not moved. The stroke is
    // closed in both cases.
    if (auto problem = editor_.MoveRegion(*selection_, dx, dy)) {
      Say(*problem);
    } else {
      *selection_ = {selection_->x0 + dx, selection_->y0 + dy, selection_->x1 + dx,
                     selection_->y1 + dy};
    }
    FinishStroke();
    return;
  }
  // For the select tool the rectangle becomes the selection and no cell changes, so no stroke is
  // needed. rect is a copy, which is why rectStart_ can be cleared before it is used.
  if (const auto rect = PendingRect(); rect && tool_ == Tool::select) {
    rectStart_.reset();
    selection_ = rect;
  } else if (rect) {
    rectStart_.reset();
    strokes_.Begin(editor_);
    if (auto problem = editor_.PaintRect(*rect, tile_)) Say(*problem);
    FinishStroke();
  }
}

void EditorScreen::ApplyAt(levels::CellPosition cell) {
  // Strokes follow the pointer beyond the map's edge, so cells outside are dropped here without a
  // message.
  if (!editor_.Document().Contains(cell.x, cell.y)) return;
  const auto problem =
      tool_ == Tool::eraser ? editor_.Erase(cell.x, cell.y) : editor_.Paint(cell.x, cell.y, tile_);
  if (problem) Say(*problem);
}

void EditorScreen::StrokeTo(levels::CellPosition cell) {
  if (cell == lastCell_) return;
  const auto line = LineCells(lastCell_, cell);
  // Starts at 1 because the line includes lastCell_, which has been handled already. lastCell_ may
  // lie off the map: a stroke that leaves and comes back enters at the edge where the line crosses
  // it.
  for (std::size_t i = 1; i < line.size(); ++i) ApplyAt(line[i]);
  lastCell_ = cell;
}

// An object is taken in preference to the terrain under it. The paint layer changes only if the
// tile's layer exists, and the message reads the layer back from the editor, so it names the one
// now in use.
void EditorScreen::Pick(levels::CellPosition cell) {
  const levels::Cell picked = editor_.Pick(cell.x, cell.y);
  const levels::TilePart part = picked.HasObject() ? picked.object : picked.terrain;
  tile_ = part.tile;
  if (part.layer < LayerCount()) editor_.SetPaintLayer(part.layer);
  Say("picked " + WordOfTile(tile_) + " on layer " + std::to_string(editor_.PaintLayer()));
}

void EditorScreen::FinishStroke() { strokes_.End(editor_); }

void EditorScreen::Undo() {
  if (strokes_.Undo(editor_)) {
    Say("undone");
  } else {
    Say("nothing to undo");
  }
}

void EditorScreen::Redo() {
  if (strokes_.Redo(editor_)) {
    Say("redone");
  } else {
    Say("nothing to redo");
  }
}

void EditorScreen::AddCheck(std::string name, editor::LevelCheck check) {
  checks_.push_back(
      {std::make_unique<editor::BackgroundCheck>(name, std::move(check)), name, {}, false});
  // Makes the next Update start all the checks again, the new one included, even though the level
  // has not changed.
  checkedRevision_.reset();
}

// A new revision starts the level checks and cancels the others, which start once the level checks
// have reported. All are marked as running at once, so RunningChecks also names those still
// waiting. Until new reports arrive, the earlier findings stay in place.
void EditorScreen::Update() {
  if (checkedRevision_ != editor_.Revision()) {
    checkedRevision_ = editor_.Revision();
    checks_.front().worker->Start(editor_.Document(), editor_.Revision());
    for (CheckSlot& check : checks_) {
      if (&check != &checks_.front()) check.worker->Cancel();  // it waits for the level checks
      check.running = true;
    }
  }
  bool changed = false;
  for (CheckSlot& check : checks_)
    if (auto report = check.worker->Take()) {
      check.findings = std::move(report->findings);
      check.running = false;
      changed = true;
      if (&check == &checks_.front()) StartLaterChecks(report->revision);
    }
  TakeSolverRun();
  if (!changed) return;
  // Rebuilt from all slots in the order the checks were added, so a report from one check does not
  // lose the findings of the others.
  findings_.clear();
  for (const CheckSlot& check : checks_)
    findings_.insert(findings_.end(), check.findings.begin(), check.findings.end());
}

void EditorScreen::RestartChecks() {
  // The new editor's revisions count from where the old one's did: no report on the
  // old document may pass for one on the new.
  for (CheckSlot& check : checks_) check.worker->Cancel();
  // An empty optional differs from any number, so the checks start again even if the new
  // document's revision happens to equal the last one checked.
  checkedRevision_.reset();
}

void EditorScreen::StartLaterChecks(std::uint64_t revision) {
  for (std::size_t i = 1; i < checks_.size(); ++i)
    checks_[i].worker->Start(editor_.Document(), revision);
}

std::vector<std::string> EditorScreen::RunningChecks() const {
  std::vector<std::string> names;
  for (const CheckSlot& check : checks_)
    if (check.running) names.push_back(check.name);
  return names;
}

void EditorScreen::StartSolver() {
  if (solve_) {
    Say("the solver is at work already: Escape stops it");
    return;
  }
  // The job is given the revision as well, which TakeSolverRun compares later to notice edits made
  // while it was solving.
  solve_ = std::make_unique<SolveJob>(editor_.Document(), editor_.Revision());
  Say("solving the level: Escape stops the solver");
}

// The reason is appended directly to the message, so it must begin with a space or be empty.
// Without a job nothing happens and nothing is said, which lets Escape call this at any time.
void EditorScreen::StopSolver(const std::string& why) {
  if (!solve_) return;
  solve_.reset();
  Say("solver stopped" + why);
}

void EditorScreen::TakeSolverRun() {
  if (!solve_) return;
  // Compared before the result is taken, so an edit also drops a solution that is already
  // finished: it was found for the level as it was before.
  if (solve_->Revision() != editor_.Revision()) {
    StopSolver(" by the edit: F7 solves the level as it is now");
    return;
  }
  auto run = solve_->Take();
  if (!run) return;
  solve_.reset();
  if (run->passes.empty()) {
    Say("no solution: " + run->problem);
    return;
  }
  Say("playing the solver's solution: Escape stops it");
  request_ = {Request::Kind::play, std::nullopt, std::move(run->passes)};
  // Remembered until TestRunEnded, which words its message by it and clears it.
  playingSolution_ = true;
}

// A recovery question that is already open keeps its place. chooseSize_ holds the wish until it is
// answered, and Answer then opens this dialog unless the edits were brought back.
void EditorScreen::ChooseNewSize() {
  chooseSize_ = true;
  if (dialog_ == Dialog::none) dialog_ = Dialog::newSize;
}

// Sides are held within the allowed range, so a step of 10 near a limit stops at the limit. Clicks
// arrive without modifiers and change a side by 1. Escape is ignored here.
void EditorScreen::SizeKey(int key, Modifiers modifiers) {
  const int step = modifiers.shift ? 10 : 1;
  const auto change = [&](int& side, int by) {
    side = std::clamp(side + by, editor::kSmallestNewSide, editor::kLargestNewSide);
  };
  switch (key) {
    case kKeyLeft:
    case '-':
      change(newSize_.width, -step);
      break;
    case kKeyRight:
    case '+':
    case '=':
      change(newSize_.width, step);
      break;
    case kKeyDown:
      change(newSize_.height, -step);
      break;
    case kKeyUp:
      change(newSize_.height, step);
      break;
    case kKeyEnter:
      MakeNewLevel();
      break;
    default:
      break;
  }
}

void EditorScreen::MakeNewLevel() {
  auto made = editor::NewWalledLevel(newSize_.width, newSize_.height, kNewLevelComment);
  // On a problem the dialog stays open with the sizes as they were, and the old level is
  // untouched.
  if (const auto* problem = std::get_if<std::string>(&made)) {
    Say(*problem);
    return;
  }
  editor_ = editor::Editor(std::move(std::get<levels::LevelDocument>(made)));
  // The undo history, view, hidden layers, selection and last run refer to the cells and layers of
  // the old level, so they go with it. The clipboard is kept and can be pasted into the new one.
  strokes_ = StrokeHistory();
  view_ = MapView();
  hidden_.clear();
  selection_.reset();
  lastRun_.reset();
  lastRunMarks_.reset();
  RestartChecks();
  chooseSize_ = false;
  dialog_ = Dialog::none;
  Say("new level " + std::to_string(MapW()) + " x " + std::to_string(MapH()));
}

// The recovery file is removed and the level marked as saved only after the write has succeeded; a
// failed save leaves both as they were. Answer relies on the result to stay open then.
bool EditorScreen::Save() {
  if (const auto problem = WriteFileReplacing(path_, levels::WriteLevelText(editor_.Document()))) {
    Say("cannot save " + path_ + ": " + *problem);
    return false;
  }
  editor_.MarkSaved();
  editor::RemoveRecovery(path_);
  Say("saved " + path_);
  return true;
}

// The first call only starts the clock: with an interval of 30 and a first call at 5, nothing is
// written before 35. The time is noted before writing, so a failed write is tried again after a
// full interval and not on the next call.
void EditorScreen::KeepRecovery(double now, double interval) {
  if (lastRecovery_ < 0) lastRecovery_ = now;
  if (!editor_.Modified() || now - lastRecovery_ < interval) return;
  lastRecovery_ = now;
  if (const auto problem = editor::WriteRecovery(path_, levels::WriteLevelText(editor_.Document())))
    Say("cannot keep the unsaved edits: " + *problem);
}

// Writes at once, without waiting for the interval. After the answer to discard, MarkSaved has
// cleared the modified state, so the dropped edits are not written again.
void EditorScreen::Closing() {
  if (editor_.Modified()) editor::WriteRecovery(path_, levels::WriteLevelText(editor_.Document()));
}

// The signs match the arrow keys: a dy of 1 scrolls by -64, as Up does, and with Shift the same
// step goes to the left as Left does.
void EditorScreen::Wheel(int dx, int dy, Modifiers modifiers) {
  if (dialog_ != Dialog::none) return;
  if (modifiers.ctrl) {
    ZoomAround(view_, dy > 0 ? 1 : -1, pointerX_, pointerY_);
    ScrollBy(view_, 0, 0, MapW(), MapH());
  } else if (modifiers.shift) {
    ScrollBy(view_, -dy * kScrollStep, 0, MapW(), MapH());
  } else {
    ScrollBy(view_, -dx * kScrollStep, -dy * kScrollStep, MapW(), MapH());
  }
}

void EditorScreen::KeyDown(int key, Modifiers modifiers) {
  // Noted before the dialog is asked, and KeyUp clears it regardless of dialogs, so the held state
  // stays right while one opens or closes.
  if (key == kKeySpace) spaceHeld_ = true;
  if (dialog_ != Dialog::none) {
    Answer(key, modifiers);
    return;
  }
  EditorKeyDown(key, modifiers);
}

void EditorScreen::KeyUp(int key) {
  if (key == kKeySpace) spaceHeld_ = false;
}

void EditorScreen::EditorKeyDown(int key, Modifiers modifiers) {
  // Each way through this block returns, so a Ctrl combination never acts as the plain key too:
  // Ctrl+S saves without choosing the select tool, and Ctrl+P does nothing.
  if (modifiers.ctrl) {
    switch (key) {
      case 'z':
        modifiers.shift ? Redo() : Undo();
        return;
      case 'y':
        Redo();
        return;
      case 's':
        Save();
        return;
      case 'q':
        CloseAsked();
        return;
      case kKeyLeft:
      case kKeyRight:
      case kKeyUp:
      case kKeyDown:
        ResizeAt(key, modifiers.shift ? -1 : 1);
        return;
      case 'g':
        ChangeLayer(
            [](levels::LayerRecord& record) { record.ground = record.ground == 0 ? 1 : 0; });
        return;
      case 'c':
      case 'x':
        CopySelection(key == 'x');
        return;
      case 'v':
        PasteAtPointer();
        return;
      case 'l': {
        if (modifiers.shift) {
          RemovePaintLayer();
          return;
        }
        strokes_.Begin(editor_);
        if (auto problem = editor_.AddLayer({})) Say(*problem);
        FinishStroke();
        editor_.SetPaintLayer(LayerCount() - 1);
        Say("added layer " + std::to_string(editor_.PaintLayer()));
        return;
      }
      default:
        return;
    }
  }
  switch (key) {
    case 'p':
      tool_ = Tool::pencil;
      break;
    case 'r':
      tool_ = Tool::rectangle;
      break;
    case 'f':
      tool_ = Tool::fill;
      break;
    case 'e':
      tool_ = Tool::eraser;
      break;
    case 'i':
      tool_ = Tool::picker;
      break;
    case 'g':
      view_.grid = !view_.grid;
      break;
    case '=':
    case '+':
      ZoomAround(view_, 1, kMapAreaW / 2, kMapAreaH / 2);
      break;
    case '-':
      ZoomAround(view_, -1, kMapAreaW / 2, kMapAreaH / 2);
      break;
    case kKeyLeft:
      ScrollBy(view_, -kScrollStep, 0, MapW(), MapH());
      break;
    case kKeyRight:
      ScrollBy(view_, kScrollStep, 0, MapW(), MapH());
      break;
    case kKeyUp:
      ScrollBy(view_, 0, -kScrollStep, MapW(), MapH());
      break;
    case kKeyDown:
      ScrollBy(view_, 0, kScrollStep, MapW(), MapH());
      break;
    case 'l':
      editor_.SetPaintLayer((editor_.PaintLayer() + 1) % LayerCount());
      Say("painting on layer " + std::to_string(editor_.PaintLayer()));
      break;
    case 'v':
      // Steps through the views by number, so LayerView must have exactly the values 0, 1 and 2; a
      // further view needs the 3 changed.
      layerView_ = static_cast<LayerView>((static_cast<int>(layerView_) + 1) % 3);
      break;
    case 'h': {
      const int layer = editor_.PaintLayer();
      // The list grows on demand: the first H on layer 2 makes it three long, with layers 0 and 1
      // shown.
      if (static_cast<int>(hidden_.size()) <= layer) hidden_.resize(layer + 1, false);
      hidden_[layer] = !hidden_[layer];
      Say("layer " + std::to_string(layer) + (hidden_[layer] ? " hidden" : " shown"));
      break;
    }
    case 'k':
      KeepSolution();
      break;
    case 'a':
      ChangeLayer([](levels::LayerRecord& record) { record.autoon = record.autoon == 0 ? 1 : 0; });
      break;
    case 's':
      tool_ = Tool::select;
      break;
    case 'm':
      MoveSelectionToLayer();
      break;
    case kKeyF5:
      // No cell means a run from the level's start; F6 passes the cell under the pointer instead.
      request_ = {Request::Kind::play, std::nullopt, {}};
      break;
    case kKeyF6:
      if (const auto cell = PointerCell())
        request_ = {Request::Kind::play, *cell, {}};
      else
        Say("point at a cell to play from it");
      break;
    case kKeyF7:
      StartSolver();
      break;
    // Gives up a rectangle being dragged, so the release that follows paints or selects nothing.
    case kKeyEscape:
      rectStart_.reset();
      StopSolver("");
      break;
    default:
      break;
  }
}

// The recovery question accepts only R and D; other keys, Escape among them, leave it open. It is
// opened only when waitingRecovery_ holds a text, and both are cleared together, so the text can
// be read here without a test.
void EditorScreen::Answer(int key, Modifiers modifiers) {
  if (dialog_ == Dialog::newSize) {
    SizeKey(key, modifiers);
    return;
  }
  if (dialog_ == Dialog::recovery) {
    if (key == 'r') {
      auto read = levels::ReadLevelText(*waitingRecovery_, editor::RecoveryPathOf(path_));
      if (auto* document = std::get_if<levels::LevelDocument>(&read)) {
        editor_ = editor::Editor(std::move(*document));
        // The recovered edits are not in the level's own file yet, so they must count as unsaved
        // for closing to ask about them.
        editor_.MarkUnsaved();
        strokes_ = StrokeHistory();
        chooseSize_ = false;  // the level is the one brought back
        RestartChecks();
        Say("unsaved edits brought back");
      } else {
        Say("the recovery file cannot be read: " + std::get<Diagnostic>(read).message);
      }
    } else if (key == 'd') {
      editor::RemoveRecovery(path_);
      Say("recovery file dropped");
    } else {
      return;
    }
    waitingRecovery_.reset();
    dialog_ = chooseSize_ ? Dialog::newSize : Dialog::none;
    return;
  }
  if (dialog_ == Dialog::unsaved) {
    if (key == 's') {
      dialog_ = Dialog::none;
      // The request to quit is made only if the save succeeded; otherwise the editor stays open.
      if (Save()) request_ = {Request::Kind::quit, std::nullopt, {}};
    } else if (key == 'd') {
      editor::RemoveRecovery(path_);
      editor_.MarkSaved();  // nothing is to be kept
      dialog_ = Dialog::none;
      request_ = {Request::Kind::quit, std::nullopt, {}};
    } else if (key == 'c' || key == kKeyEscape) {
      dialog_ = Dialog::none;
    }
  }
}

void EditorScreen::CloseAsked() {
  if (dialog_ == Dialog::recovery) return;  // answer first: nothing is lost either way
  if (editor_.Modified())
    dialog_ = Dialog::unsaved;
  else
    request_ = {Request::Kind::quit, std::nullopt, {}};
}

void EditorScreen::ClickPanel(int x, int y) {
  if (const auto tile = PaletteTileAt(x, y)) {
    tile_ = *tile;
    // The picker and the eraser do not paint with the chosen tile, so a click on the palette
    // changes to the pencil. The rectangle and fill tools are kept.
    if (tool_ == Tool::picker || tool_ == Tool::eraser) tool_ = Tool::pencil;
    Say(WordOfTile(tile_));
    return;
  }
  for (const FindingLine& line : findingLines_) {
    // A line covers 16 pixels: one at y = 200 takes clicks from 200 to 215.
    if (x < kPanelX || y < line.y || y >= line.y + kLineHeight) continue;
    const levels::Finding& finding = findings_[line.finding];
    if (finding.cell) CentreOn(view_, finding.cell->x, finding.cell->y, MapW(), MapH());
    Say(finding.message);
    return;
  }
}

// Changes a copy of the paint layer's record and hands it back as one stroke. A layer without a
// record, such as layer 0 of a document that lists none, starts from the defaults.
template <typename Change>
void EditorScreen::ChangeLayer(Change change) {
  const int index = editor_.PaintLayer();
  const auto layers = levels::LayersOf(editor_.Document());
  levels::LayerRecord record =
      index < static_cast<int>(layers.size()) ? layers[index] : levels::LayerRecord{};
  change(record);
  strokes_.Begin(editor_);
  if (auto problem = editor_.SetLayer(index, record)) Say(*problem);
  FinishStroke();
  Say("layer " + std::to_string(index) + ": ground " + std::to_string(record.ground) + ", autoon " +
      std::to_string(record.autoon));
}

// Only the margin on the arrow's side is set; a negative count takes cells away there. An arrow
// other than Left, Right or Up means the bottom.
void EditorScreen::ResizeAt(int arrow, int cells) {
  levels::Margins grow;
  (arrow == kKeyLeft    ? grow.left
   : arrow == kKeyRight ? grow.right
   : arrow == kKeyUp    ? grow.top
                        : grow.bottom) = cells;
  strokes_.Begin(editor_);
  if (auto problem = editor_.Resize(grow)) {
    Say(*problem);
  } else {
    // What was on the map stays where it was in the window.
    view_.left += grow.left * CellPixels(view_);
    view_.top += grow.top * CellPixels(view_);
    Say("map " + std::to_string(MapW()) + " x " + std::to_string(MapH()));
  }
  // The selection's coordinates were taken before the resize and may now name other cells.
  selection_.reset();
  FinishStroke();
}

// The target is the current paint layer, so it has to be chosen before M is pressed.
void EditorScreen::MoveSelectionToLayer() {
  if (!selection_) {
    Say("select cells first (S, then drag)");
    return;
  }
  strokes_.Begin(editor_);
  if (auto problem = editor_.MoveToLayer(*selection_, editor_.PaintLayer()))
    Say(*problem);
  else
    Say("moved to layer " + std::to_string(editor_.PaintLayer()));
  FinishStroke();
}

// Leaves an empty request behind, so each one is carried out once.
Request EditorScreen::TakeRequest() { return std::exchange(request_, Request{}); }

void EditorScreen::TestRunEnded(editor::PlayTest run) {
  // The marks and the message are made from the run before it is moved into lastRun_ below.
  RunMarks marks = MarksOf(run);
  const std::string what =
      std::exchange(playingSolution_, false) ? "the solver's solution" : "test run";
  if (marks.unmeasured) {
    Say(what + " ended: " + *marks.unmeasured);
  } else {
    Say(what + " reached the exit in " + std::to_string(run.Passes()) + " passes" +
        (run.FromLevelStart() ? ": K keeps it as the solution" : ""));
  }
  lastRun_ = std::move(run);
  lastRunMarks_ = std::move(marks);
}

void EditorScreen::KeepSolution() {
  if (!lastRun_) {
    Say("no test run to keep: F5 plays the level from its start");
    return;
  }
  if (const auto problem = editor::SaveSolution(*lastRun_, path_)) {
    Say("not kept: " + *problem);
    return;
  }
  Say("solution kept in " + editor::SolutionPathOf(path_));
}

void EditorScreen::CopySelection(bool cut) {
  if (!selection_) {
    Say("select cells first (S, then drag)");
    return;
  }
  // The clipboard is replaced, and for a cut the cells are erased, only after the copy has
  // succeeded. A plain copy opens no stroke, as it changes nothing in the level.
  auto copied = editor_.Copy(*selection_);
  if (auto* problem = std::get_if<std::string>(&copied)) {
    Say(*problem);
    return;
  }
  clipboard_ = std::move(std::get<editor::Clipboard>(copied));
  if (cut) {
    strokes_.Begin(editor_);
    if (auto problem = editor_.EraseRect(*selection_)) Say(*problem);
    FinishStroke();
  }
  Say(std::string(cut ? "cut " : "copied ") + std::to_string(clipboard_->width) + " x " +
      std::to_string(clipboard_->height) + " cells");
}

void EditorScreen::PasteAtPointer() {
  const auto cell = PointerCell();
  if (!clipboard_ || !cell) {
    Say(clipboard_ ? "point at the cell for the top-left corner" : "nothing copied");
    return;
  }
  strokes_.Begin(editor_);
  if (auto problem = editor_.Paste(*clipboard_, cell->x, cell->y)) Say(*problem);
  FinishStroke();
  // The pasted block becomes the selection, ready to be dragged with the select tool. The corners
  // are inclusive, hence the - 1: 3 x 2 cells pasted at [5, 4] select up to [7, 5].
  selection_ = editor::CellRect{cell->x, cell->y, cell->x + clipboard_->width - 1,
                                cell->y + clipboard_->height - 1};
}

void EditorScreen::RemovePaintLayer() {
  // Read before the removal, because the message still needs this number after the paint layer has
  // changed.
  const int layer = editor_.PaintLayer();
  strokes_.Begin(editor_);
  if (auto problem = editor_.RemoveLayer(layer)) {
    Say(*problem);
  } else {
    editor_.SetPaintLayer(layer - 1);
    Say("removed layer " + std::to_string(layer) + " with its tiles");
  }
  FinishStroke();
}

// Names the cell under the pointer or, if there is none, the palette tile there; then the tool,
// its tile, the paint layer and the zoom. The layer after a cell is the object's if it has one,
// the same preference as in Pick. At zoom 2 with unsaved edits the text ends in "2x  *".
std::string EditorScreen::StatusText() const {
  std::string text;
  if (const auto cell = PointerCell()) {
    const levels::Cell here = editor_.Pick(cell->x, cell->y);
    text += CellText(*cell) + " " + WordOfTile(here.terrain.tile);
    if (here.HasObject()) text += " + " + WordOfTile(here.object.tile);
    const int layer = here.HasObject() ? here.object.layer : here.terrain.layer;
    text += " L" + std::to_string(layer) + "  ";
  } else if (const auto tile = PaletteTileAt(pointerX_, pointerY_)) {
    text += std::string(TileInfoOf(*tile).name) + " (" + WordOfTile(*tile) + ")  ";
  }
  text += std::string(ToolName(tool_)) + " " + WordOfTile(tile_) + " L" +
          std::to_string(editor_.PaintLayer()) + "  " + std::to_string(view_.zoom) + "x";
  if (editor_.Modified()) text += "  *";
  if (solve_) text += "  solving...";
  return text;
}

}  // namespace scamper::editwin
