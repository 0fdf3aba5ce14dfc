/*
 * Paints one frame of the editor from the state of its screen, back to front: the map, the marks
 * over it, the side panel, the status line and an open dialog. The map is drawn on a canvas scaled
 * by the zoom and shifted by the scroll position; the rest is placed in window pixels, apart from
 * the palette's tiles, which have a scale of their own. Colour, canvas size and origin stay set on
 * the canvas from one step to the next, so each step depends on what the one before left. Drawing
 * also records which finding stands on which panel line.
 */
#include "platform/editor/editor_drawing.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "platform/editor/editor_layout.hpp"
#include "platform/editor/editor_screen.hpp"
#include "platform/editor/palette.hpp"
#include "render/canvas.hpp"
#include "render/editor_colours.hpp"
#include "render/map_cell.hpp"
#include "render/sheet.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper::editwin {
namespace {

using Colour = EditorColour;

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kOutside{40, 40, 52};
constexpr Colour kGrid{72, 72, 88};
constexpr Colour kPanel{28, 28, 38};
constexpr Colour kDim{150, 150, 170};
constexpr Colour kError = kFindingError;
constexpr Colour kWarning = kFindingWarning;
constexpr Colour kKeyMark{90, 220, 255};

void Use(Canvas& canvas, Colour colour) { UseColour(canvas, colour); }

// Frames of still and looping tiles go with the clock; effects show their first frame.
int EditorFrame(int tile, std::int64_t clock) {
  // A one-shot animation gets clock 0 whatever the time, which holds it still.
  return FrameOf(tile, true, true, TileInfoOf(tile).animation == Animation::oneShot ? 0 : clock);
}

// The four bars lie inside the box, so a thicker outline grows inwards and the outer size stays w
// by h.
void Outline(Canvas& canvas, float x, float y, float w, float h, float thickness) {
  canvas.FillRect(x, y, w, thickness);
  canvas.FillRect(x, y + h - thickness, w, thickness);
  canvas.FillRect(x, y, thickness, h);
  canvas.FillRect(x + w - thickness, y, thickness, h);
}

// Looks up the cells of the legend, remembering the last character (rows repeat).
class CellLookup {
 public:
  explicit CellLookup(const levels::LevelDocument& document)
      : legend_(levels::LegendOf(document)) {}
  const levels::Cell& Of(char32_t key) {
    // The null test covers the very first call, when lastKey_ is 0 without any cell having been
    // looked up. The kept pointer stays valid because legend_ does not change after construction;
    // at() throws for a character the legend lacks.
    if (key != lastKey_ || last_ == nullptr) {
      last_ = &legend_.at(key);
      lastKey_ = key;
    }
    return *last_;
  }

 private:
  std::map<char32_t, levels::Cell> legend_;
  char32_t lastKey_ = 0;
  const levels::Cell* last_ = nullptr;
};

void DrawCells(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets,
               std::int64_t clock) {
  const levels::LevelDocument& document = screen.Editor().Document();
  const MapView& view = screen.View();
  const CellRange range = VisibleCells(view, document.Width(), document.Height());
  const bool tinted = screen.Layers() == LayerView::tinted;
  CellLookup lookup(document);
  // Starting at 0 means that layer 0 keeps the white set by DrawMap until a cell of another layer
  // changes the colour. The colour is then set only when the layer changes, not for each cell.
  int tintedLayer = 0;
  const auto tint = [&](int layer) {
    if (!tinted || layer == tintedLayer) return;
    tintedLayer = layer;
    Use(canvas, LayerTint(layer));
  };
  for (int y = range.y0; y <= range.y1; ++y) {
    const std::u32string& row = document.rows[y].cells;
    for (int x = range.x0; x <= range.x1; ++x) {
      const levels::Cell& cell = lookup.Of(row[x]);
      // A hidden layer leaves its half at the default of CellFrames; terrain and object are tested
      // apart, since one cell can hold them on different layers.
      CellFrames terrain, object;
      if (!screen.LayerHidden(cell.terrain.layer))
        terrain.terrain = EditorFrame(cell.terrain.tile, clock);
      if (cell.HasObject() && !screen.LayerHidden(cell.object.layer))
        object.object = EditorFrame(cell.object.tile, clock);
      // One call is enough when a single colour serves the whole cell. In the tinted view, terrain
      // on layer 0 with an object on layer 1 needs two calls with a colour change between them,
      // the terrain first so that the object lands on top.
      if (!tinted || cell.terrain.layer == cell.object.layer || !cell.HasObject()) {
        tint(cell.terrain.layer);
        DrawMapCell(canvas, sheets.gfx8, x, y, {terrain.terrain, object.object});
      } else {
        tint(cell.terrain.layer);
        DrawMapCell(canvas, sheets.gfx8, x, y, terrain);
        tint(cell.object.layer);
        DrawMapCell(canvas, sheets.gfx8, x, y, object);
      }
    }
  }
  // The last tint would otherwise colour whatever is drawn next without a colour of its own.
  Use(canvas, kWhite);
}

void DrawGrid(Canvas& canvas, const MapView& view, const CellRange& range) {
  if (!view.grid || range.x1 < range.x0 || range.y1 < range.y0) return;
  Use(canvas, kGrid);
  // DrawMap has divided the canvas size by the zoom, so a canvas unit covers `zoom` window pixels:
  // at zoom 4 the line is 0.25 units thick.
  const float line = 1.0f / static_cast<float>(view.zoom);  // one window pixel
  const float top = static_cast<float>(range.y0 * kCellSize);
  const float left = static_cast<float>(range.x0 * kCellSize);
  const float height = static_cast<float>((range.y1 - range.y0 + 1) * kCellSize);
  const float width = static_cast<float>((range.x1 - range.x0 + 1) * kCellSize);
  // The range includes both ends, and one line more closes the far edge: columns 3 to 5 get lines
  // at 3, 4, 5 and 6.
  for (int x = range.x0; x <= range.x1 + 1; ++x)
    canvas.FillRect(static_cast<float>(x * kCellSize), top, line, height);
  for (int y = range.y0; y <= range.y1 + 1; ++y)
    canvas.FillRect(left, static_cast<float>(y * kCellSize), width, line);
}

void DrawMap(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets, std::int64_t clock) {
  const MapView& view = screen.View();
  const levels::LevelDocument& document = screen.Editor().Document();
  const float zoom = static_cast<float>(view.zoom);
  canvas.SetCanvasSize(kWindowW / view.zoom, kWindowH / view.zoom);
  canvas.SetAlphaBlending();
  // Every pixel is painted below (the panel and the status line cover the rest), so the
  // canvas is not cleared first: the area around the map only when the map leaves some.
  canvas.SetOrigin(0, 0);
  const int mapRight = CellLeft(view, document.Width()),
            mapBottom = CellTop(view, document.Height());
  // All these values are window pixels. A negative scroll position leaves a strip before the map,
  // a right or bottom edge short of the map area one after it.
  if (view.left < 0 || view.top < 0 || mapRight < kMapAreaW || mapBottom < kMapAreaH) {
    Use(canvas, kOutside);
    canvas.FillRect(0, 0, kMapAreaW / zoom, kMapAreaH / zoom);
  }
  // The scroll position is in window pixels and the origin in canvas units: at zoom 4 a view.left
  // of 32 moves the map 8 units to the left.
  canvas.SetOrigin(-static_cast<float>(view.left) / zoom, -static_cast<float>(view.top) / zoom);
  // As the canvas is not cleared, black goes under the whole map first; a spot that no tile covers
  // would otherwise keep what was painted there before.
  Use(canvas, {0, 0, 0});
  canvas.FillRect(0, 0, static_cast<float>(document.Width() * kCellSize),
                  static_cast<float>(document.Height() * kCellSize));
  Use(canvas, kWhite);
  DrawCells(canvas, screen, sheets, clock);
  DrawGrid(canvas, view, VisibleCells(view, document.Width(), document.Height()));
}

// Marks over the map, in window pixels.
void DrawMarks(Canvas& canvas, const EditorScreen& screen) {
  const MapView& view = screen.View();
  const int side = CellPixels(view);
  // A positive inset widens the box outwards: with cells 32 pixels wide, an inset of 1 gives a box
  // of 34 starting one pixel outside the cell.
  const auto cellBox = [&](levels::CellPosition cell, float inset, float thickness) {
    Outline(canvas, static_cast<float>(CellLeft(view, cell.x)) - inset,
            static_cast<float>(CellTop(view, cell.y)) - inset, static_cast<float>(side) + 2 * inset,
            static_cast<float>(side) + 2 * inset, thickness);
  };
  for (const levels::Finding& finding : screen.Findings()) {
    // A finding without a cell has no place on the map and appears only in the panel's list.
    if (!finding.cell) continue;
    Use(canvas, finding.severity == Severity::error ? kError : kWarning);
    cellBox(*finding.cell, 1, 2);
  }
  if (const auto& marks = screen.LastRunMarks()) {
    Use(canvas, kKeyMark);
    for (const KeyMark& mark : marks->keys) {
      const levels::CellPosition cell = mark.press.cell;
      cellBox(cell, 0, 1);
      std::string text = KeyLetters(mark.press.keys);
      // The window is written only when above 0; otherwise the key letters stand alone. The text
      // starts at the cell's right edge, one line above its top.
      if (mark.window > 0) text += std::to_string(mark.window);
      canvas.DrawText(text, static_cast<float>(CellLeft(view, cell.x) + side),
                      static_cast<float>(CellTop(view, cell.y) - kLineHeight));
    }
  }
  // The corners may come in any order, as in a rectangle dragged backwards: x0 = 5 and x1 = 2
  // cover columns 2 to 5, four cells wide.
  const auto rectBox = [&](const editor::CellRect& rect, float thickness) {
    const int x0 = std::min(rect.x0, rect.x1), x1 = std::max(rect.x0, rect.x1);
    const int y0 = std::min(rect.y0, rect.y1), y1 = std::max(rect.y0, rect.y1);
    Outline(canvas, static_cast<float>(CellLeft(view, x0)), static_cast<float>(CellTop(view, y0)),
            static_cast<float>((x1 - x0 + 1) * side), static_cast<float>((y1 - y0 + 1) * side),
            thickness);
  };
  if (const auto& selection = screen.Selection()) {
    Use(canvas, kWarning);
    rectBox(*selection, 2);
  }
  Use(canvas, kWhite);
  // A pending rectangle takes the place of the box around the pointer's cell; the two are never
  // drawn together.
  if (const auto rect = screen.PendingRect()) {
    rectBox(*rect, 1);
  } else if (const auto cell = screen.PointerCell()) {
    cellBox(*cell, 0, 1);
  }
}

void DrawPalette(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets,
                 std::int64_t clock) {
  const PaletteLayout& palette = Palette();
  Use(canvas, kDim);
  for (const PaletteHeading& heading : palette.headings)
    canvas.DrawText(heading.text, static_cast<float>(heading.x), static_cast<float>(heading.y));
  // The tiles at twice their size.
  constexpr int kScale = kPaletteTile / kCellSize;
  // Slots are laid out in window pixels, so their positions are divided by the scale that the
  // smaller canvas multiplies back. The division is done in floats: at a scale of 2, an x of 601
  // becomes 300.5 and still lands on 601.
  canvas.SetCanvasSize(kWindowW / kScale, kWindowH / kScale);
  Use(canvas, kWhite);
  for (const PaletteSlot& slot : palette.slots) {
    const int frame = EditorFrame(slot.tile, clock);
    if (frame >= 0)
      canvas.DrawCell(sheets.gfx8, static_cast<float>(slot.x) / kScale,
                      static_cast<float>(slot.y) / kScale, frame);
  }
  // The window's own size must be back before the outline, whose position and thickness are in
  // window pixels.
  canvas.SetCanvasSize(kWindowW, kWindowH);
  for (const PaletteSlot& slot : palette.slots)
    if (slot.tile == screen.Tile()) {
      Use(canvas, kWarning);
      // Two pixels of margin and a thickness of two put the frame wholly around the tile, covering
      // none of it.
      Outline(canvas, static_cast<float>(slot.x - 2), static_cast<float>(slot.y - 2),
              kPaletteTile + 4, kPaletteTile + 4, 2);
    }
}

// The paint layer may lie past the document's last layer: with two layers and a paint layer of 2
// the line reads "layer 2 of 2", without the g and a values, as there is no entry to read them
// from. A document without layers counts as one.
std::string LayerLine(const EditorScreen& screen) {
  const auto layers = levels::LayersOf(screen.Editor().Document());
  const int paint = screen.Editor().PaintLayer();
  std::string text = "layer " + std::to_string(paint) + " of " +
                     std::to_string(std::max<std::size_t>(1, layers.size()));
  if (paint < static_cast<int>(layers.size()))
    text +=
        " g" + std::to_string(layers[paint].ground) + " a" + std::to_string(layers[paint].autoon);
  return text;
}

void DrawPanel(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets,
               std::int64_t clock) {
  canvas.SetCanvasSize(kWindowW, kWindowH);
  canvas.SetOrigin(0, 0);
  Use(canvas, kPanel);
  canvas.FillRect(kPanelX, 0, kPanelW, kMapAreaH);
  DrawPalette(canvas, screen, sheets, clock);
  const float x = kPanelX + 6;
  // y runs down the panel from here; each text moves it on, so an added line pushes the rest down
  // and leaves less room for findings.
  int y = Palette().bottom + 4;
  Use(canvas, kWhite);
  canvas.DrawText(LayerLine(screen), x, static_cast<float>(y));
  y += kLineHeight;
  // Indexed by the value of LayerView, so the order of the names must follow the order of its
  // enumerators.
  static constexpr const char* kViews[] = {"all layers", "layers tinted", "layer alone"};
  canvas.DrawText(std::string("view: ") + kViews[static_cast<int>(screen.Layers())], x,
                  static_cast<float>(y));
  y += kLineHeight + 4;
  const auto& findings = screen.Findings();
  const std::string count = findings.empty()       ? "no findings"
                            : findings.size() == 1 ? "1 finding:"
                                                   : std::to_string(findings.size()) + " findings:";
  canvas.DrawText(count, x, static_cast<float>(y));
  y += kLineHeight;
  // Until a check has reported, an empty list proves nothing.
  Use(canvas, kDim);
  for (const std::string& name : screen.RunningChecks()) {
    canvas.DrawText(name + ": running", x, static_cast<float>(y));
    y += kLineHeight;
  }
  // The list belongs to the screen and is rebuilt at every drawing, though the screen comes in as
  // const. Each entry pairs a line's top pixel with the finding's index, and only findings
  // actually drawn get one.
  auto& lines = screen.FindingLines();
  lines.clear();
  // Characters are counted as 8 pixels wide: a panel of 200 pixels would take 24. The position
  // prefix counts towards the limit, and longer text is cut without a mark.
  constexpr std::size_t kColumns = (kPanelW - 8) / 8;
  // A line must fit whole above the bottom of the map area, so a long list ends early while the
  // count above it still gives the full number.
  for (std::size_t i = 0; i < findings.size() && y + kLineHeight <= kMapAreaH; ++i) {
    const levels::Finding& finding = findings[i];
    Use(canvas, finding.severity == Severity::error ? kError : kWarning);
    std::string text = finding.cell ? "[" + std::to_string(finding.cell->x) + "," +
                                          std::to_string(finding.cell->y) + "] "
                                    : std::string();
    text += finding.message;
    if (text.size() > kColumns) text.resize(kColumns);
    canvas.DrawText(text, x, static_cast<float>(y));
    lines.push_back({y, i});
    y += kLineHeight;
  }
}

void DrawStatus(Canvas& canvas, const EditorScreen& screen) {
  Use(canvas, {0, 0, 0});
  canvas.FillRect(0, kStatusY, kWindowW, kLineHeight);
  Use(canvas, kWhite);
  canvas.DrawText(screen.StatusText(), 4, kStatusY);
  if (!screen.Message().empty()) {
    // Eight pixels for each character and a margin of 4 on either side: 10 characters give 88. The
    // black strip hides the part of the map or panel behind the message.
    const float width = static_cast<float>(screen.Message().size() * 8 + 8);
    Use(canvas, {0, 0, 0});
    canvas.FillRect(0, kStatusY - kLineHeight, width, kLineHeight);
    Use(canvas, kWarning);
    canvas.DrawText(screen.Message(), 4, kStatusY - kLineHeight);
  }
}

// The new level's width and height, each on the line its buttons stand on.
void DrawNewSize(Canvas& canvas, const NewSize& size, float x) {
  canvas.DrawText("width  " + std::to_string(size.width), x, static_cast<float>(kSizeRowY));
  canvas.DrawText("height " + std::to_string(size.height), x,
                  static_cast<float>(kSizeRowY + kSizeRowGap));
}

// The box is placed by the constants here, but the buttons and the size rows bring window
// positions of their own, so moving or resizing the box means moving those as well.
void DrawDialog(Canvas& canvas, const EditorScreen& screen) {
  const Dialog dialog = screen.CurrentDialog();
  if (dialog == Dialog::none) return;
  constexpr float kW = 400, kX = (kWindowW - kW) / 2, kY = kWindowH / 2 - 64;
  const float kH = dialog == Dialog::newSize ? 152 : 120;
  Use(canvas, kWarning);
  // The larger rectangle is filled first and the panel colour laid over it, which leaves a border
  // 2 pixels wide.
  canvas.FillRect(kX - 2, kY - 2, kW + 4, kH + 4);
  Use(canvas, kPanel);
  canvas.FillRect(kX, kY, kW, kH);
  Use(canvas, kWhite);
  float y = kY + 12;
  for (std::string_view line : DialogLines(dialog)) {
    canvas.DrawText(line, kX + 16, y);
    y += kLineHeight;
  }
  if (dialog == Dialog::newSize) DrawNewSize(canvas, screen.ChosenSize(), kX + 16);
  for (const DialogButton& button : DialogButtons(dialog)) {
    Use(canvas, kOutside);
    canvas.FillRect(static_cast<float>(button.x), static_cast<float>(button.y),
                    static_cast<float>(button.w), static_cast<float>(button.h));
    Use(canvas, kWhite);
    canvas.DrawText(button.label, static_cast<float>(button.x + 8),
                    static_cast<float>(button.y + 4));
  }
}

}  // namespace

// The order decides what covers what: the panel hides marks that reach past the map area, and the
// dialog comes last to lie over everything. DrawMap leaves a zoomed canvas and a shifted origin,
// so both are reset before the marks, which are placed in window pixels. The closing white keeps
// the last colour used from tinting what the caller draws next.
void DrawEditor(Canvas& canvas, const EditorScreen& screen, const Sheets& sheets,
                std::int64_t clock) {
  DrawMap(canvas, screen, sheets, clock);
  canvas.SetCanvasSize(kWindowW, kWindowH);
  canvas.SetOrigin(0, 0);
  DrawMarks(canvas, screen);
  DrawPanel(canvas, screen, sheets, clock);
  DrawStatus(canvas, screen);
  DrawDialog(canvas, screen);
  Use(canvas, kWhite);
}

}  // namespace scamper::editwin
