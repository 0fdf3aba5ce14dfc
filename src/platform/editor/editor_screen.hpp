#pragma once
// The editor as its window shows it, without any device: the level being edited and
// where it is saved, the view of the map, the tool and the tile in hand, the layers shown,
// the findings of the checks, the solver at work, the last test run, and the questions
// the window asks (a new level's size, unsaved changes, a recovery file waiting). The
// window's device table turns its events into the calls below; the window's loop asks for
// what the screen cannot do itself (a test run, a play of the solver's solution, the end).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/background_check.hpp"
#include "editor/editor.hpp"
#include "editor/findings.hpp"
#include "editor/new_level.hpp"
#include "editor/play_test.hpp"
#include "level/level_checks.hpp"
#include "platform/editor/editor_input.hpp"
#include "platform/editor/editor_layout.hpp"
#include "platform/editor/map_view.hpp"
#include "platform/editor/run_marks.hpp"
#include "platform/editor/solve_job.hpp"
#include "platform/editor/stroke_history.hpp"

namespace scamper::editwin {

enum class Tool { pencil, rectangle, fill, eraser, picker, select };
// Every layer as it is, each tinted in its own colour, or the paint layer alone.
enum class LayerView { all, tinted, alone };
enum class Dialog { none, unsaved, recovery, newSize };

struct Request {
  enum class Kind { none, play, quit } kind = Kind::none;
  std::optional<levels::CellPosition> from;  // a play from this cell instead of the start
  std::vector<Keys> keys;  // a play of these keys, pass by pass (the solver's solution)
};

// The first line of a level the window starts.
inline constexpr const char* kNewLevelComment = "# made with scamper-edit";

// The size a new level is made at, as the author chooses it.
struct NewSize {
  int width = editor::kNewLevelWidth;
  int height = editor::kNewLevelHeight;
};

// A clickable line of the panel's findings list.
struct FindingLine {
  int y = 0;
  std::size_t finding = 0;
};

std::string_view ToolName(Tool tool);

// A button of a dialog: its rectangle in the window, its label and the key it stands for.
struct DialogButton {
  int x = 0, y = 0, w = 0, h = 0;
  std::string_view label;
  int key = 0;
};

// Where the new level's width is shown in its dialog, and its height one gap below.
inline constexpr int kSizeRowY = kWindowH / 2 - 8;
inline constexpr int kSizeRowGap = 28;

// The question a dialog asks, a line each, and its buttons.
std::vector<std::string_view> DialogLines(Dialog dialog);
std::vector<DialogButton> DialogButtons(Dialog dialog);

class EditorScreen {
 public:
  // `path` is where Ctrl+S writes the level text (and what the recovery file is kept by);
  // `waitingRecovery` is the text of a recovery file found on opening, offered back.
  EditorScreen(editor::Editor editor, std::string path,
               std::optional<std::string> waitingRecovery = std::nullopt);

  // The level checks run from the start, after every change; another check (the solver's
  // deep check) runs once they have reported on the change, each on a thread of its own,
  // and a newer change cancels it. Their findings are marked and listed together.
  void AddCheck(std::string name, editor::LevelCheck check);
  // Once a frame: starts the checks on a changed level and takes in what they found, and
  // what the solver found.
  void Update();
  // The names of the checks still at work on the level as it is.
  std::vector<std::string> RunningChecks() const;

  // Asks for the size of the new level first (the level being edited is replaced).
  void ChooseNewSize();
  const NewSize& ChosenSize() const { return newSize_; }

  // Devices.
  void PointerMoved(int x, int y);
  void ButtonDown(Button button, int x, int y);
  void ButtonUp(Button button, int x, int y);
  void Wheel(int dx, int dy, Modifiers modifiers);
  void KeyDown(int key, Modifiers modifiers);
  void KeyUp(int key);
  // The window's close button.
  void CloseAsked();

  // What the window's loop is to do next; taking it clears it.
  Request TakeRequest();
  // A test run ended (Escape), or a play of the solver's solution did.
  void TestRunEnded(editor::PlayTest run);
  // Whether the solver is at work on the level.
  bool Solving() const { return solve_ != nullptr; }
  // Shows a message in the window.
  void Tell(std::string message) { message_ = std::move(message); }

  // Writes the recovery file when there are unsaved changes and `interval` seconds have
  // passed since the last write; `now` in seconds from any fixed point.
  void KeepRecovery(double now, double interval);
  // The program ends: unsaved changes stay in the recovery file.
  void Closing();

  bool Save();

  // For drawing.
  const editor::Editor& Editor() const { return editor_; }
  const std::string& Path() const { return path_; }
  const MapView& View() const { return view_; }
  Tool CurrentTool() const { return tool_; }
  int Tile() const { return tile_; }
  LayerView Layers() const { return layerView_; }
  bool LayerHidden(int layer) const;
  Dialog CurrentDialog() const { return dialog_; }
  const std::vector<levels::Finding>& Findings() const { return findings_; }
  const std::optional<RunMarks>& LastRunMarks() const { return lastRunMarks_; }
  std::optional<levels::CellPosition> PointerCell() const;
  // The rectangle being dragged out, if any.
  std::optional<editor::CellRect> PendingRect() const;
  const std::optional<editor::CellRect>& Selection() const { return selection_; }
  std::string StatusText() const;
  const std::string& Message() const { return message_; }
  // The panel's findings lines, laid out by the drawing, for clicks.
  std::vector<FindingLine>& FindingLines() const { return findingLines_; }

 private:
  void ApplyAt(levels::CellPosition cell);
  void StrokeTo(levels::CellPosition cell);
  void Pick(levels::CellPosition cell);
  void FinishStroke();
  void Undo();
  void Redo();
  void Say(std::string message) { message_ = std::move(message); }
  void EditorKeyDown(int key, Modifiers modifiers);
  void Answer(int key, Modifiers modifiers = {});
  void ClickPanel(int x, int y);
  void KeepSolution();
  void StartSolver();
  void StopSolver(const std::string& why);
  void TakeSolverRun();
  void StartLaterChecks(std::uint64_t revision);
  void RestartChecks();
  void SizeKey(int key, Modifiers modifiers);
  void MakeNewLevel();
  // Changes the paint layer's record, as one step.
  template <typename Change>
  void ChangeLayer(Change change);
  // Grows (cells > 0) or shrinks the map at the edge an arrow key names.
  void ResizeAt(int arrow, int cells);
  void MoveSelectionToLayer();
  void CopySelection(bool cut);
  void PasteAtPointer();
  void RemovePaintLayer();
  int LayerCount() const;
  int MapW() const { return editor_.Document().Width(); }
  int MapH() const { return editor_.Document().Height(); }

  editor::Editor editor_;
  std::string path_;
  StrokeHistory strokes_;
  MapView view_;
  Tool tool_ = Tool::pencil;
  int tile_;
  LayerView layerView_ = LayerView::all;
  std::vector<bool> hidden_;  // by layer
  Dialog dialog_ = Dialog::none;
  std::optional<std::string> waitingRecovery_;
  struct CheckSlot {
    std::unique_ptr<editor::BackgroundCheck> worker;
    std::string name;
    std::vector<levels::Finding> findings;  // its last report
    bool running = false;                   // at work on the level as it is
  };
  std::vector<CheckSlot> checks_;                 // the level checks first
  std::optional<std::uint64_t> checkedRevision_;  // the revision the checks last started on
  std::unique_ptr<SolveJob> solve_;
  bool playingSolution_ = false;  // the play asked for is the solver's solution
  bool chooseSize_ = false;       // the new level's size is still to be chosen
  NewSize newSize_;
  std::vector<levels::Finding> findings_;
  mutable std::vector<FindingLine> findingLines_;
  std::optional<editor::PlayTest> lastRun_;
  std::optional<RunMarks> lastRunMarks_;
  std::optional<editor::Clipboard> clipboard_;
  std::optional<levels::CellPosition> moveFrom_;  // a drag of the selection began here
  Request request_;
  std::string message_;

  int pointerX_ = -1, pointerY_ = -1;
  bool spaceHeld_ = false;
  bool dragging_ = false;  // the view follows the pointer
  bool painting_ = false;  // the left button is down on the map
  levels::CellPosition lastCell_;
  std::optional<levels::CellPosition> rectStart_;
  std::optional<editor::CellRect> selection_;
  double lastRecovery_ = -1;
};

}  // namespace scamper::editwin
