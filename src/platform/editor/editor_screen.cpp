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

constexpr int kScrollStep = 64;  // window pixels an arrow key scrolls

std::string CellText(levels::CellPosition cell) {
  return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

// The points of a straight line from a to b, both included, so that a fast drag paints
// every cell it crosses.
std::vector<levels::CellPosition> LineCells(levels::CellPosition a, levels::CellPosition b) {
  std::vector<levels::CellPosition> cells;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  for (levels::CellPosition at = a;;) {
    cells.push_back(at);
    if (at == b) break;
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

std::vector<std::string_view> DialogLines(Dialog dialog) {
  switch (dialog) {
    case Dialog::unsaved:
      return {"This level has unsaved changes.", "Save them before closing?"};
    case Dialog::recovery:
      return {"Unsaved edits of an earlier session", "were kept. Bring them back?"};
    case Dialog::none:
      break;
  }
  return {};
}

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
  Recheck();
}

int EditorScreen::LayerCount() const {
  return std::max<int>(1, static_cast<int>(levels::LayersOf(editor_.Document()).size()));
}

bool EditorScreen::LayerHidden(int layer) const {
  if (layerView_ == LayerView::alone) return layer != editor_.PaintLayer();
  return layer >= 0 && layer < static_cast<int>(hidden_.size()) && hidden_[layer];
}

std::optional<levels::CellPosition> EditorScreen::PointerCell() const {
  return CellAt(view_, pointerX_, pointerY_, MapW(), MapH());
}

std::optional<editor::CellRect> EditorScreen::PendingRect() const {
  if (!rectStart_) return std::nullopt;
  const levels::CellPosition end = CellAtAnyway(view_, pointerX_, pointerY_);
  const auto clampX = [&](int x) { return std::clamp(x, 0, MapW() - 1); };
  const auto clampY = [&](int y) { return std::clamp(y, 0, MapH() - 1); };
  return editor::CellRect{rectStart_->x, rectStart_->y, clampX(end.x), clampY(end.y)};
}

void EditorScreen::PointerMoved(int x, int y) {
  if (dragging_) ScrollBy(view_, pointerX_ - x, pointerY_ - y, MapW(), MapH());
  pointerX_ = x;
  pointerY_ = y;
  if (painting_ && (tool_ == Tool::pencil || tool_ == Tool::eraser))
    StrokeTo(CellAtAnyway(view_, x, y));
}

void EditorScreen::ButtonDown(Button button, int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  if (dialog_ != Dialog::none) {
    for (const DialogButton& b : DialogButtons(dialog_))
      if (button == Button::left && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
        Answer(b.key);
    return;
  }
  if (button == Button::middle || (button == Button::left && spaceHeld_)) {
    dragging_ = true;
    return;
  }
  if (!InMapArea(x, y)) {
    if (button == Button::left) ClickPanel(x, y);
    return;
  }
  const auto cell = CellAt(view_, x, y, MapW(), MapH());
  if (button == Button::right) {
    if (cell) Pick(*cell);
    return;
  }
  if (!cell) return;
  switch (tool_) {
    case Tool::pencil:
    case Tool::eraser:
      painting_ = true;
      strokes_.Begin(editor_);
      lastCell_ = *cell;
      ApplyAt(*cell);
      break;
    case Tool::rectangle:
    case Tool::select:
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
  if (button == Button::middle || (button == Button::left && dragging_)) {
    dragging_ = false;
    return;
  }
  if (button != Button::left) return;
  if (painting_) {
    painting_ = false;
    FinishStroke();
  }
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
  if (!editor_.Document().Contains(cell.x, cell.y)) return;
  const auto problem =
      tool_ == Tool::eraser ? editor_.Erase(cell.x, cell.y) : editor_.Paint(cell.x, cell.y, tile_);
  if (problem) Say(*problem);
}

void EditorScreen::StrokeTo(levels::CellPosition cell) {
  if (cell == lastCell_) return;
  const auto line = LineCells(lastCell_, cell);
  for (std::size_t i = 1; i < line.size(); ++i) ApplyAt(line[i]);
  lastCell_ = cell;
}

void EditorScreen::Pick(levels::CellPosition cell) {
  const levels::Cell picked = editor_.Pick(cell.x, cell.y);
  const levels::TilePart part = picked.HasObject() ? picked.object : picked.terrain;
  tile_ = part.tile;
  if (part.layer < LayerCount()) editor_.SetPaintLayer(part.layer);
  Say("picked " + WordOfTile(tile_) + " on layer " + std::to_string(editor_.PaintLayer()));
}

void EditorScreen::FinishStroke() {
  strokes_.End(editor_);
  Recheck();
}

void EditorScreen::Undo() {
  if (strokes_.Undo(editor_)) {
    Recheck();
    Say("undone");
  } else {
    Say("nothing to undo");
  }
}

void EditorScreen::Redo() {
  if (strokes_.Redo(editor_)) {
    Recheck();
    Say("redone");
  } else {
    Say("nothing to redo");
  }
}

void EditorScreen::AddChecker(LevelChecker checker) {
  checkers_.push_back(std::move(checker));
  Recheck();
}

void EditorScreen::Recheck() {
  const levels::Level level = levels::LevelOf(editor_.Document());
  findings_ = levels::CheckLevel(level);
  for (const LevelChecker& checker : checkers_) {
    auto more = checker(level);
    findings_.insert(findings_.end(), more.begin(), more.end());
  }
}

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

void EditorScreen::KeepRecovery(double now, double interval) {
  if (lastRecovery_ < 0) lastRecovery_ = now;
  if (!editor_.Modified() || now - lastRecovery_ < interval) return;
  lastRecovery_ = now;
  if (const auto problem = editor::WriteRecovery(path_, levels::WriteLevelText(editor_.Document())))
    Say("cannot keep the unsaved edits: " + *problem);
}

void EditorScreen::Closing() {
  if (editor_.Modified()) editor::WriteRecovery(path_, levels::WriteLevelText(editor_.Document()));
}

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
  if (key == kKeySpace) spaceHeld_ = true;
  if (dialog_ != Dialog::none) {
    Answer(key);
    return;
  }
  EditorKeyDown(key, modifiers);
}

void EditorScreen::KeyUp(int key) {
  if (key == kKeySpace) spaceHeld_ = false;
}

void EditorScreen::EditorKeyDown(int key, Modifiers modifiers) {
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
      case 'l': {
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
      layerView_ = static_cast<LayerView>((static_cast<int>(layerView_) + 1) % 3);
      break;
    case 'h': {
      const int layer = editor_.PaintLayer();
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
      request_ = {Request::Kind::play, std::nullopt};
      break;
    case kKeyF6:
      if (const auto cell = PointerCell())
        request_ = {Request::Kind::play, *cell};
      else
        Say("point at a cell to play from it");
      break;
    case kKeyEscape:
      rectStart_.reset();
      break;
    default:
      break;
  }
}

void EditorScreen::Answer(int key) {
  if (dialog_ == Dialog::recovery) {
    if (key == 'r') {
      auto read = levels::ReadLevelText(*waitingRecovery_, editor::RecoveryPathOf(path_));
      if (auto* document = std::get_if<levels::LevelDocument>(&read)) {
        editor_ = editor::Editor(std::move(*document));
        editor_.MarkUnsaved();
        strokes_ = StrokeHistory();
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
    dialog_ = Dialog::none;
    Recheck();
    return;
  }
  if (dialog_ == Dialog::unsaved) {
    if (key == 's') {
      dialog_ = Dialog::none;
      if (Save()) request_ = {Request::Kind::quit, std::nullopt};
    } else if (key == 'd') {
      editor::RemoveRecovery(path_);
      editor_.MarkSaved();  // nothing is to be kept
      dialog_ = Dialog::none;
      request_ = {Request::Kind::quit, std::nullopt};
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
    request_ = {Request::Kind::quit, std::nullopt};
}

void EditorScreen::ClickPanel(int x, int y) {
  if (const auto tile = PaletteTileAt(x, y)) {
    tile_ = *tile;
    if (tool_ == Tool::picker || tool_ == Tool::eraser) tool_ = Tool::pencil;
    Say(WordOfTile(tile_));
    return;
  }
  for (const FindingLine& line : findingLines_) {
    if (x < kPanelX || y < line.y || y >= line.y + kLineHeight) continue;
    const levels::Finding& finding = findings_[line.finding];
    if (finding.cell) CentreOn(view_, finding.cell->x, finding.cell->y, MapW(), MapH());
    Say(finding.message);
    return;
  }
}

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
  selection_.reset();
  FinishStroke();
}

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

Request EditorScreen::TakeRequest() { return std::exchange(request_, Request{}); }

void EditorScreen::TestRunEnded(TestRun run, const levels::Level& level) {
  if (auto problem = MeasureKeyWindows(level, run)) {
    Say("test run ended: " + *problem);
  } else {
    Say("test run reached the exit in " + std::to_string(run.passes) + " passes" +
        (run.fromStart ? ": K keeps it as the solution" : ""));
  }
  lastRun_ = std::move(run);
  lastRunLevel_ = level;
}

void EditorScreen::KeepSolution() {
  if (!lastRun_ || !lastRun_->reachedExit || lastRun_->lifeLost || !lastRun_->fromStart) {
    Say("no test run from the start that reached the exit to keep");
    return;
  }
  const std::string path = SolutionPathOf(path_);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (const auto problem = WriteFileReplacing(path, lastRun_->script)) {
    Say("cannot write " + path + ": " + *problem);
    return;
  }
  Say("solution kept in " + path);
}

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
  return text;
}

}  // namespace scamper::editwin
