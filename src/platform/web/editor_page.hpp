#pragma once
// The editor page's state: the sheets it draws with, the level being edited and its file
// name, where the view stands, and the buffers the page's script reads results from.
// The page's script turns pointer and keyboard events into these calls (editor.js);
// every change to the level is a command of the Editor.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor.hpp"
#include "platform/web/editor_view.hpp"
#include "render/sheet.hpp"
#include "render/software_canvas.hpp"

namespace scamper {

class EditorPage {
 public:
  EditorPage(Sheets sheets, levels::LevelDocument document, std::string name);

  editor::Editor& editor() { return editor_; }
  const std::string& name() const { return name_; }

  // A new level of `width` x `height` empty cells with one layer, named `name`.
  void New(int width, int height, std::string name);
  // Opens the level file `name` (level text, or a map file when it ends in ".dat") from
  // its bytes; why it cannot be opened ("name:3:7: error: ...") otherwise.
  std::optional<std::string> Open(const std::string& name, const std::string& bytes);
  // Takes `text` (kept from an earlier visit) as the unsaved work on `name`.
  std::optional<std::string> Recover(const std::string& name, const std::string& text);

  // The view, drawn at `place` with the cells `marked` framed.
  const Image& Draw(const EditorViewPlace& place, std::optional<MarkedCells> marked);
  // A tile as the palette shows it: its frame as the level starts, 4 pixels a pixel.
  const Image& TileIcon(int tile);

  // What the status line says of cell [x, y]: its tiles and their layers.
  std::string Describe(int x, int y) const;
  // Every tile of the catalogue a level can use, a line each: "number kind word name".
  static std::string TileList();

  // The level's text as it would be saved, and its map file's bytes.
  std::string Text() const;
  std::vector<std::uint8_t> MapBytes() const;
  // The first error that keeps the level from being played, if any.
  std::optional<std::string> FirstError() const;

  std::optional<std::string> PlayTest(std::optional<std::pair<int, int>> start);

 private:
  Sheets sheets_;
  editor::Editor editor_;
  std::string name_;
  SoftwareCanvas view_;
  SoftwareCanvas icon_{32, 32};
};

}  // namespace scamper
