// scamper's editor page: the level editor compiled to WebAssembly. It loads the sheet
// packaged with the page, starts on a new level and hands the page's script
// (editor.js) the editor, whose commands the script calls on pointer and key events
// through the functions below. Every result the script reads stays in the editor's
// reply until the next call.

#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/game_files.hpp"
#include "app/key_script_writer.hpp"
#include "editor/new_level.hpp"
#include "level/level_text_writer.hpp"
#include "platform/web/editor_page.hpp"
#include "platform/web/page.hpp"
#include "render/sheet_loader.hpp"
#include "world/screen.hpp"

namespace {

using scamper::EditorPage;

// The editor and what its last call gave back to the page's script.
struct EditorHandle {
  EditorPage page;
  std::string reply;
  std::vector<std::uint8_t> bytes;

  // The reply for the script: a message, or null for none.
  const char* Say(const std::optional<std::string>& message) {
    if (!message) return nullptr;
    reply = *message;
    return reply.c_str();
  }
  const char* Say(std::string text) {
    reply = std::move(text);
    return reply.c_str();
  }
};

// The name of a new level.
constexpr const char* kNewName = "level.txt";
// Where opened files are put to be read as any level file is.
constexpr const char* kOpenedFolder = "/opened";

}  // namespace

// clang-format off
EM_JS(void, scamper_editor_ready, (void* handle), { editorPage.ready(handle); });
// clang-format on

extern "C" {

// A new walled level; why not, or null.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_new(EditorHandle* h, int width, int height,
                                                    const char* name) {
  return h->Say(h->page.New(width, height, name));
}

// A new level's size unless asked otherwise, and the smallest and largest side it takes:
// "WIDTH HEIGHT SMALLEST LARGEST".
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_new_sizes(EditorHandle* h) {
  using namespace scamper::editor;
  return h->Say(std::to_string(kNewLevelWidth) + " " + std::to_string(kNewLevelHeight) + " " +
                std::to_string(kSmallestNewSide) + " " + std::to_string(kLargestNewSide));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_open(EditorHandle* h, const char* name,
                                                     const char* bytes, int size) {
  return h->Say(h->page.Open(name, std::string(bytes, static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_recover(EditorHandle* h, const char* name,
                                                        const char* text, int size) {
  return h->Say(h->page.Recover(name, std::string(text, static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_name(EditorHandle* h) {
  return h->page.name().c_str();
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_width(EditorHandle* h) {
  return h->page.editor().Document().Width();
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_height(EditorHandle* h) {
  return h->page.editor().Document().Height();
}

// The view's 800 x 600 RGBA pixels; the cells from [x0, y0] to [x1, y1] framed when
// `marked`.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* scamper_editor_draw(EditorHandle* h, int scrollX,
                                                             int scrollY, int zoom, int grid,
                                                             int marked, int x0, int y0, int x1,
                                                             int y1) {
  std::optional<scamper::editor::CellRect> mark;
  if (marked) mark = scamper::editor::CellRect{x0, y0, x1, y1};
  return h->page.Draw({scrollX, scrollY, zoom, grid != 0}, mark).rgba.data();
}

// A tile's 32 x 32 RGBA icon.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* scamper_editor_icon(EditorHandle* h, int tile) {
  return h->page.TileIcon(tile).rgba.data();
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_tiles(EditorHandle* h) {
  return h->Say(EditorPage::TileList());
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_describe(EditorHandle* h, int x, int y) {
  return h->Say(h->page.Describe(x, y));
}

// The commands between the two make one step: a drag of the pencil or the eraser.
EMSCRIPTEN_KEEPALIVE void scamper_editor_begin_stroke(EditorHandle* h) {
  h->page.editor().BeginStroke();
}

EMSCRIPTEN_KEEPALIVE void scamper_editor_end_stroke(EditorHandle* h) {
  h->page.editor().EndStroke();
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_paint(EditorHandle* h, int x, int y, int tile) {
  return h->Say(h->page.editor().Paint(x, y, tile));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_erase(EditorHandle* h, int x, int y) {
  return h->Say(h->page.editor().Erase(x, y));
}

// A rectangle of `tile`, or erased when `tile` is negative.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_rect(EditorHandle* h, int x0, int y0, int x1,
                                                     int y1, int tile) {
  const scamper::editor::CellRect rect{x0, y0, x1, y1};
  auto& editor = h->page.editor();
  return h->Say(tile < 0 ? editor.EraseRect(rect) : editor.PaintRect(rect, tile));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_fill(EditorHandle* h, int x, int y, int tile) {
  return h->Say(h->page.editor().Fill(x, y, tile));
}

// The tile the picker takes from [x, y]: its object, else its terrain; -1 outside.
EMSCRIPTEN_KEEPALIVE int scamper_editor_pick(EditorHandle* h, int x, int y) {
  const auto& editor = h->page.editor();
  if (!editor.Document().Contains(x, y)) return -1;
  const scamper::levels::Cell cell = editor.Pick(x, y);
  return cell.HasObject() ? cell.object.tile : cell.terrain.tile;
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_undo(EditorHandle* h) {
  return h->page.editor().Undo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_redo(EditorHandle* h) {
  return h->page.editor().Redo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_modified(EditorHandle* h) {
  return h->page.editor().Modified() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void scamper_editor_mark_saved(EditorHandle* h) {
  h->page.editor().MarkSaved();
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_layer_count(EditorHandle* h) {
  return static_cast<int>(scamper::levels::LayersOf(h->page.editor().Document()).size());
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_paint_layer(EditorHandle* h) {
  return h->page.editor().PaintLayer();
}

EMSCRIPTEN_KEEPALIVE void scamper_editor_set_paint_layer(EditorHandle* h, int layer) {
  h->page.editor().SetPaintLayer(layer);
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_add_layer(EditorHandle* h, int ground, int autoon) {
  return h->Say(h->page.editor().AddLayer(
      {static_cast<std::uint8_t>(ground != 0), static_cast<std::uint8_t>(autoon != 0)}));
}

// The level's text as saved; its size in bytes is scamper_editor_reply_size.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_text(EditorHandle* h) {
  return h->Say(h->page.Text());
}

// The level's map file bytes; their count is scamper_editor_bytes_size.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* scamper_editor_map_bytes(EditorHandle* h) {
  h->bytes = h->page.MapBytes();
  return h->bytes.data();
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_reply_size(EditorHandle* h) {
  return static_cast<int>(h->reply.size());
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_bytes_size(EditorHandle* h) {
  return static_cast<int>(h->bytes.size());
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_first_error(EditorHandle* h) {
  return h->Say(h->page.FirstError());
}

// Plays the level from its start, or from [x, y] when `fromCell`; why not, or null
// once the game runs (until Escape).
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_play(EditorHandle* h, int fromCell, int x, int y) {
  std::optional<std::pair<int, int>> start;
  if (fromCell) start = std::make_pair(x, y);
  return h->Say(h->page.PlayTest(start));
}

// Runs the deep check for about `milliseconds` (editor_page.hpp StepDeepCheck).
EMSCRIPTEN_KEEPALIVE void scamper_editor_deep_check_step(EditorHandle* h, double milliseconds) {
  h->page.StepDeepCheck(std::chrono::microseconds(static_cast<long long>(milliseconds * 1000)));
}

// 1 while the deep check has yet to finish on the level as it is now.
EMSCRIPTEN_KEEPALIVE int scamper_editor_deep_check_running(EditorHandle* h) {
  return h->page.DeepCheckRunning() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double scamper_editor_deep_check_states(EditorHandle* h) {
  return static_cast<double>(h->page.DeepCheckStates());
}

// Solves the level and plays the solution as a test run; why not, or null once it plays.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_solve(EditorHandle* h) {
  return h->Say(h->page.Solve());
}

// The checks' findings on the level as it is now, a line each:
// "error|warning TAB X TAB Y TAB message", X and Y -1 for the level as a whole.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_findings(EditorHandle* h) {
  std::string list;
  for (const scamper::editor::Finding& finding : h->page.Findings()) {
    const bool hasCell = finding.cell.has_value();
    list += std::string(finding.severity == scamper::Severity::error ? "error" : "warning") + "\t" +
            std::to_string(hasCell ? finding.cell->x : -1) + "\t" +
            std::to_string(hasCell ? finding.cell->y : -1) + "\t" + finding.message + "\n";
  }
  return h->Say(std::move(list));
}

// Marks cell [x, y] as the finding gone to; none when not `shown`.
EMSCRIPTEN_KEEPALIVE void scamper_editor_show_cell(EditorHandle* h, int shown, int x, int y) {
  h->page.Show(shown ? std::optional(scamper::levels::CellPosition{x, y}) : std::nullopt);
}

// Each layer's record, a line each: "GROUND AUTOON".
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_layers(EditorHandle* h) {
  std::string list;
  for (const auto& record : scamper::levels::LayersOf(h->page.editor().Document()))
    list += std::to_string(record.ground) + " " + std::to_string(record.autoon) + "\n";
  return h->Say(std::move(list));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_set_paint_layer_record(EditorHandle* h, int ground,
                                                                       int autoon) {
  return h->Say(h->page.SetPaintLayerRecord(
      {static_cast<std::uint8_t>(ground != 0), static_cast<std::uint8_t>(autoon != 0)}));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_remove_paint_layer(EditorHandle* h) {
  return h->Say(h->page.RemovePaintLayer());
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_move_to_layer(EditorHandle* h) {
  return h->Say(h->page.MoveSelectionToLayer());
}

// 0 every layer as it is, 1 each tinted in its own colour, 2 the paint layer alone.
EMSCRIPTEN_KEEPALIVE void scamper_editor_set_layer_show(EditorHandle* h, int show) {
  if (show >= 0 && show <= 2) h->page.SetLayerShow(static_cast<scamper::LayerShow>(show));
}

EMSCRIPTEN_KEEPALIVE void scamper_editor_hide_layer(EditorHandle* h, int layer, int hidden) {
  h->page.HideLayer(layer, hidden != 0);
}

EMSCRIPTEN_KEEPALIVE int scamper_editor_layer_hidden(EditorHandle* h, int layer) {
  return h->page.LayerHidden(layer) ? 1 : 0;
}

// Selects the cells from [x0, y0] to [x1, y1], or nothing when not `selected`.
EMSCRIPTEN_KEEPALIVE void scamper_editor_select(EditorHandle* h, int selected, int x0, int y0,
                                                int x1, int y1) {
  std::optional<scamper::editor::CellRect> cells;
  if (selected)
    cells = scamper::editor::CellRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                                      std::max(y0, y1)};
  h->page.Select(cells);
}

// The selection as "X0 Y0 X1 Y1", or null.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_selection(EditorHandle* h) {
  const auto& cells = h->page.Selection();
  if (!cells) return nullptr;
  return h->Say(std::to_string(cells->x0) + " " + std::to_string(cells->y0) + " " +
                std::to_string(cells->x1) + " " + std::to_string(cells->y1));
}

// The size of the cells copied as "W H", or null.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_copied(EditorHandle* h) {
  const auto& copied = h->page.Copied();
  if (!copied) return nullptr;
  return h->Say(std::to_string(copied->width) + " " + std::to_string(copied->height));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_copy(EditorHandle* h, int cut) {
  return h->Say(h->page.CopySelection(cut != 0));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_paste(EditorHandle* h, int x, int y) {
  return h->Say(h->page.PasteAt(x, y));
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_move_selection(EditorHandle* h, int dx, int dy) {
  return h->Say(h->page.MoveSelection(dx, dy));
}

// Grows the map by so many cells on each side (shrinks it where negative).
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_resize(EditorHandle* h, int left, int top,
                                                       int right, int bottom) {
  scamper::levels::Margins grow;
  grow.left = left;
  grow.top = top;
  grow.right = right;
  grow.bottom = bottom;
  return h->Say(h->page.Resize(grow));
}

// Why the last test run is no solution of the level, or null when it is one.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_why_no_solution(EditorHandle* h) {
  return h->Say(h->page.WhyNoSolution());
}

// The keys of the last test run, where each was pressed, while the level is as it was
// played, a line each: "X TAB Y TAB KEYS TAB WINDOW", WINDOW 0 when not measured.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_run_marks(EditorHandle* h) {
  std::string list;
  const scamper::editor::PlayTest* run = h->page.LastRunOnThisLevel();
  if (!run) return h->Say(std::move(list));
  const auto& windows = h->page.LastRunWindows().windows;
  const auto& presses = run->Presses();
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const long long window = i < windows.size() ? windows[i] : 0;
    list += std::to_string(presses[i].cell.x) + "\t" + std::to_string(presses[i].cell.y) + "\t" +
            scamper::KeyLetters(presses[i].keys) + "\t" + std::to_string(window) + "\n";
  }
  return h->Say(std::move(list));
}

// The last test run's solution file: its text, then (scamper_editor_solution_name) its name.
EMSCRIPTEN_KEEPALIVE const char* scamper_editor_solution_text(EditorHandle* h) {
  return h->Say(h->page.SolutionText());
}

EMSCRIPTEN_KEEPALIVE const char* scamper_editor_solution_name(EditorHandle* h) {
  return h->Say(h->page.SolutionName());
}

}  // extern "C"

int main() {
  auto loaded = scamper::LoadSheets(scamper::GameFilesIn({}).sheet);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    scamper::Page::ShowError(*error + ". The editor cannot start.");
    return 0;
  }
  mkdir(kOpenedFolder, 0755);
  if (chdir(kOpenedFolder) != 0) {
    scamper::Page::ShowError("The editor cannot open files. The editor cannot start.");
    return 0;
  }
  EditorPage page(std::get<scamper::Sheets>(std::move(loaded)), {}, kNewName);
  page.New(scamper::editor::kNewLevelWidth, scamper::editor::kNewLevelHeight, kNewName);
  // The page owns the editor from here, as long as the page is open.
  scamper_editor_ready(new EditorHandle{std::move(page), {}, {}});
  return 0;
}
