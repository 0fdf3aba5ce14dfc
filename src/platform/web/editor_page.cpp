/*
 * Holds one level being edited, together with what is derived from it, and turns page actions into
 * calls on the editor. Actions that can fail return a message, or no value on success. Opening,
 * recovering or making a level goes through Replace once the new document has been obtained, so a
 * failure leaves the current level in place. Check findings, the deep check and the last test run
 * are each kept with the editor revision they belong to, and comparing it with the current one
 * tells whether they still apply. Test runs come back later through a callback.
 */
#include "platform/web/editor_page.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <variant>

#include "editor/new_level.hpp"
#include "editor/solver_run.hpp"
#include "level/level_files.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "platform/web/editor_play_test.hpp"
#include "world/level_codec.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper {
namespace {

// A file that fails to open leaves the stream in a failed state, so the write does nothing and the
// result is false. The explicit flush makes a failure to write buffered bytes count too, which the
// destructor would not report.
bool PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

// Tiles 115 and up show nothing of their own and are no use to a level.
bool IsOffered(int tile) { return WordOfTile(tile).rfind("unused-", 0) != 0; }

std::string PartText(const char* grid, const levels::TilePart& part) {
  return std::string(grid) + " " + WordOfTile(part.tile) + " (layer " + std::to_string(part.layer) +
         ")";
}

}  // namespace

EditorPage::EditorPage(Sheets sheets, levels::LevelDocument document, std::string name)
    : sheets_(std::move(sheets)), editor_(std::move(document)), name_(std::move(name)) {}

// The revision marks are dropped along with the level because a new editor's revision could equal
// the old one's, and stale results would then pass as current. clipboard_ is left alone, so cells
// copied in one level can be pasted into the next.
void EditorPage::Replace(editor::Editor editor, std::string name) {
  editor_ = std::move(editor);
  name_ = std::move(name);
  layers_ = EditorViewLayers{};
  selection_.reset();
  shown_.reset();
  checkedRevision_.reset();
  deep_.reset();
  lastRun_.reset();
}

std::optional<std::string> EditorPage::New(int width, int height, std::string name) {
  auto made = editor::NewWalledLevel(width, height, "# made with the editor page");
  if (auto* problem = std::get_if<std::string>(&made)) return *problem;
  Replace(editor::Editor(std::get<levels::LevelDocument>(std::move(made))), std::move(name));
  return std::nullopt;
}

// The file is read as any level file is, through the level library's own reader and
// limits, from a copy in the page's memory file system.
std::optional<std::string> EditorPage::Open(const std::string& name, const std::string& bytes) {
  if (!PutFile(name, bytes)) return name + ": error: cannot be copied into the page's memory";
  auto loaded = levels::LoadLevelFile(name);
  // The copy is removed before the result is looked at, so it goes whether or not the level could
  // be read.
  std::remove(name.c_str());
  if (auto* problem = std::get_if<std::string>(&loaded)) return *problem;
  auto& level = std::get<levels::LoadedLevel>(loaded);
  // A level that was loaded without a text document gets one built from its cells. That can fail
  // as well, hence the second test before Replace.
  if (!level.document) level.document = levels::DocumentOf(level.level, "# made from " + name);
  if (!level.document) return name + ": error: too many kinds of cell to write as text";
  Replace(editor::Editor(std::move(*level.document)), name);
  return std::nullopt;
}

std::optional<std::string> EditorPage::Recover(const std::string& name, const std::string& text) {
  auto read = levels::ReadLevelText(text, name);
  if (auto* problem = std::get_if<Diagnostic>(&read)) return FormatDiagnostic(*problem);
  Replace(editor::Editor(std::move(std::get<levels::LevelDocument>(read))), name);
  // This has to follow Replace, which puts a different editor in place; a mark set earlier would
  // be lost with the old one.
  editor_.MarkUnsaved();
  return std::nullopt;
}

const Image& EditorPage::Draw(const EditorViewPlace& place,
                              std::optional<editor::CellRect> pointer) {
  // The editor owns the paint layer, so its number is copied in for every frame; LayerShow::alone
  // decides by it which layer to show.
  layers_.paintLayer = editor_.PaintLayer();
  // The findings as last checked: a drag draws many frames between two checks.
  const EditorViewMarks marks{pointer, selection_, &findings_, shown_};
  DrawEditorView(view_, editor_.Document(), sheets_.gfx8, place, layers_, marks);
  return view_.image();
}

const Image& EditorPage::TileIcon(int tile) {
  icon_.SetCanvasSize(kCellSize, kCellSize);
  icon_.SetAlphaBlending();
  // The same canvas serves every icon, so the previous tile is wiped first. A tile whose frame is
  // negative then gives an empty icon.
  icon_.Clear();
  icon_.SetOrigin(0, 0);
  icon_.SetColor(255, 255, 255);
  // The first frame, so that the effects show too.
  const int frame = FrameOf(tile, true, true, 0);
  if (frame >= 0) icon_.DrawCell(sheets_.gfx8, 0, 0, frame);
  return icon_.image();
}

std::string EditorPage::Describe(int x, int y) const {
  const levels::LevelDocument& document = editor_.Document();
  // A pointer outside the map gives an empty text, and Pick is asked only about cells that exist.
  if (!document.Contains(x, y)) return {};
  const levels::Cell cell = editor_.Pick(x, y);
  std::string text = "cell [" + std::to_string(x) + ", " + std::to_string(y) +
                     "]: " + PartText("terrain", cell.terrain);
  if (cell.HasObject()) text += ", " + PartText("object", cell.object);
  return text;
}

std::string EditorPage::TileList() {
  std::string list;
  for (int tile = 0; tile < Tiles::count; ++tile) {
    // Tiles left out still use up their number, so the first column can have gaps and must not be
    // taken for a line index.
    if (!IsOffered(tile)) continue;
    const TileInfo& info = TileInfoOf(tile);
    list += std::to_string(tile) + "\t" + std::string(KindName(info.kind)) + "\t" +
            WordOfTile(tile) + "\t" + std::string(info.name) + "\n";
  }
  return list;
}

std::string EditorPage::Text() const { return levels::WriteLevelText(editor_.Document()); }

std::vector<std::uint8_t> EditorPage::MapBytes() const {
  return levels::EncodeLevel(levels::LevelOf(editor_.Document()));
}

std::optional<std::string> EditorPage::FirstError() const {
  return FirstErrorOf({levels::LevelOf(editor_.Document()), name_, editor_.Document()});
}

const std::vector<editor::Finding>& EditorPage::Findings() {
  // An empty checkedRevision_ differs from every revision, so the first call after Replace always
  // checks. The flag given to the check stays false, so the check is not asked to stop early.
  if (checkedRevision_ != editor_.Revision()) {
    const std::atomic<bool> never = false;
    levelFindings_ = editor::LevelCheckFindings(editor_.Document(), never);
    // Overwriting the whole list also drops deep check findings that were added for an earlier
    // revision.
    findings_ = levelFindings_;
    checkedRevision_ = editor_.Revision();
  }
  return findings_;
}

// Also true when no deep check has begun or the one held is for an older revision, so a caller
// that steps while this is true will get one started.
bool EditorPage::DeepCheckRunning() const {
  return !deep_ || deepRevision_ != editor_.Revision() || !deep_->Done();
}

void EditorPage::StepDeepCheck(std::chrono::microseconds slice) {
  // This must come first: it resets findings_ to the level checks of the current revision, and the
  // deep findings are appended to that list below. Called afterwards, it could wipe them.
  Findings();
  if (!deep_ || deepRevision_ != editor_.Revision()) {
    deep_.emplace(editor_.Document());
    deepRevision_ = editor_.Revision();
  }
  // A check that is already done returns here before the append, so further calls do not add its
  // findings twice.
  if (deep_->Done() || !deep_->Step(std::chrono::steady_clock::now() + slice)) return;
  const auto& found = deep_->Findings();
  findings_.insert(findings_.end(), found.begin(), found.end());
}

void EditorPage::HideLayer(int layer, bool hidden) {
  if (layer < 0) return;
  // The list grows only as far as needed. Hiding layer 3 with an empty list makes four entries,
  // the first three false; a layer past the end counts as shown.
  if (static_cast<int>(layers_.hidden.size()) <= layer) layers_.hidden.resize(layer + 1, false);
  layers_.hidden[layer] = hidden;
}

bool EditorPage::LayerHidden(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.hidden.size()) && layers_.hidden[layer];
}

std::optional<std::string> EditorPage::RemovePaintLayer() {
  const int layer = editor_.PaintLayer();
  // The editor removes the layer first, so a refusal leaves both the paint layer and the hidden
  // flags as they were.
  if (auto problem = editor_.RemoveLayer(layer)) return problem;
  editor_.SetPaintLayer(layer - 1);
  // Erasing the flag moves those above it down by one, in step with the layers. With only layers 1
  // and 3 hidden, removing layer 1 leaves layer 2 hidden, which is the former layer 3.
  if (layer < static_cast<int>(layers_.hidden.size()))
    layers_.hidden.erase(layers_.hidden.begin() + layer);
  return std::nullopt;
}

std::optional<std::string> EditorPage::SetPaintLayerRecord(levels::LayerRecord record) {
  return editor_.SetLayer(editor_.PaintLayer(), record);
}

std::optional<std::string> EditorPage::MoveSelectionToLayer() {
  if (!selection_) return std::string("select cells first (Select, then drag over them)");
  return editor_.MoveToLayer(*selection_, editor_.PaintLayer());
}

std::optional<std::string> EditorPage::CopySelection(bool cut) {
  if (!selection_) return std::string("select cells first (Select, then drag over them)");
  auto copied = editor_.Copy(*selection_);
  if (auto* problem = std::get_if<std::string>(&copied)) return *problem;
  // The clipboard is filled before anything is erased, so the cells remain copied even if the
  // erase is refused.
  clipboard_ = std::move(std::get<editor::Clipboard>(copied));
  if (cut) return editor_.EraseRect(*selection_);
  return std::nullopt;
}

std::optional<std::string> EditorPage::PasteAt(int x, int y) {
  if (!clipboard_) return std::string("nothing has been copied");
  if (auto problem = editor_.Paste(*clipboard_, x, y)) return problem;
  // The new selection is cut to the map. Pasting 4 cells wide at x = 8 on a map 10 wide gives
  // right = min(12, 10) - 1 = 9, so columns 8 and 9 are selected.
  const int right = std::min(x + clipboard_->width, editor_.Document().Width()) - 1;
  const int bottom = std::min(y + clipboard_->height, editor_.Document().Height()) - 1;
  selection_ = editor::CellRect{std::max(x, 0), std::max(y, 0), right, bottom};
  return std::nullopt;
}

std::optional<std::string> EditorPage::MoveSelection(int dx, int dy) {
  if (!selection_) return std::string("select cells first (Select, then drag over them)");
  if (auto problem = editor_.MoveRegion(*selection_, dx, dy)) return problem;
  // The selection follows only after the editor has accepted the move, so it keeps framing the
  // same tiles.
  editor::CellRect& cells = *selection_;
  cells = {cells.x0 + dx, cells.y0 + dy, cells.x1 + dx, cells.y1 + dy};
  return std::nullopt;
}

std::optional<std::string> EditorPage::Resize(const levels::Margins& grow) {
  if (auto problem = editor_.Resize(grow)) return problem;
  // Both hold cell positions from before the resize, and growing or shrinking on the left or top
  // gives the same tiles other coordinates.
  selection_.reset();
  shown_.reset();
  return std::nullopt;
}

std::function<void(editor::PlayTest run)> EditorPage::KeepRunOf(std::uint64_t revision) {
  // The callback runs when the test run ends, often long after this returns, and it captures this
  // page, which must still exist at the same address then. The revision is the one at the start of
  // the run, so an edit made meanwhile leaves the run marked as older.
  return [this, revision](editor::PlayTest run) {
    // The windows are worked out before the move, since run is given away on the next line.
    lastRunWindows_ = editor::WindowsOf(run);
    lastRun_ = std::move(run);
    lastRunRevision_ = revision;
  };
}

std::optional<std::string> EditorPage::PlayTest(std::optional<std::pair<int, int>> start) {
  std::optional<levels::CellPosition> cell;
  if (start) cell = levels::CellPosition{start->first, start->second};
  return StartPlayTest(editor_.Document(), name_, cell, sheets_, KeepRunOf(editor_.Revision()));
}

std::optional<std::string> EditorPage::Solve() {
  // The level's errors are reported before the solver is started. The solver then runs to its end
  // within this call.
  if (auto error = FirstError()) return error;
  const std::atomic<bool> never = false;
  editor::SolverRun solved = editor::SolveDocument(editor_.Document(), never);
  if (solved.passes.empty()) return "no solution: " + solved.problem;
  // No start cell is given, because the solver's keys apply from the level's own start.
  return StartPlayTest(editor_.Document(), name_, std::nullopt, sheets_,
                       KeepRunOf(editor_.Revision()), std::move(solved.passes));
}

std::optional<std::string> EditorPage::WhyNoSolution() const {
  if (!lastRun_) return std::string("no test run yet: Play runs the level from its start");
  if (lastRunRevision_ != editor_.Revision())
    return std::string("the level has changed since the test run");
  return editor::WhyNoSolution(*lastRun_);
}

const editor::PlayTest* EditorPage::LastRunOnThisLevel() const {
  // The pointer leads into lastRun_, so it must not be kept past the next finished run or Replace.
  return lastRun_ && lastRunRevision_ == editor_.Revision() ? &*lastRun_ : nullptr;
}

std::string EditorPage::SolutionText() const {
  // The revision is not compared here; WhyNoSolution is the call that tells whether the run still
  // fits the level.
  return lastRun_ ? editor::SolutionText(*lastRun_, name_) : std::string();
}

std::string EditorPage::SolutionName() const {
  return std::filesystem::path(editor::SolutionPathOf(name_)).filename().string();
}

}  // namespace scamper
