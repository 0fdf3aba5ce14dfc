#include "platform/web/editor_page.hpp"

#include <cstdio>
#include <fstream>

#include "level/level_files.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "platform/web/editor_play_test.hpp"
#include "world/level_codec.hpp"
#include "world/tile_catalogue.hpp"
#include "world/tile_grid.hpp"

namespace scamper {
namespace {

levels::Cell EmptyCell() {
  levels::Cell cell;
  cell.terrain.tile = Tiles::openAir;
  return cell;
}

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

void EditorPage::New(int width, int height, std::string name) {
  const levels::Level level =
      levels::MakeLevel(width, height, {levels::LayerRecord{}}, EmptyCell());
  editor_ = editor::Editor(*levels::DocumentOf(level, "# A new level"));
  name_ = std::move(name);
}

// The file is read as any level file is, through the level library's own reader and
// limits, from a copy in the page's memory file system.
std::optional<std::string> EditorPage::Open(const std::string& name, const std::string& bytes) {
  if (!PutFile(name, bytes)) return name + ": error: cannot be copied into the page's memory";
  auto loaded = levels::LoadLevelFile(name);
  std::remove(name.c_str());
  if (auto* problem = std::get_if<std::string>(&loaded)) return *problem;
  auto& level = std::get<levels::LoadedLevel>(loaded);
  if (!level.document) level.document = levels::DocumentOf(level.level, "# made from " + name);
  if (!level.document) return name + ": error: too many kinds of cell to write as text";
  editor_ = editor::Editor(std::move(*level.document));
  name_ = name;
  return std::nullopt;
}

std::optional<std::string> EditorPage::Recover(const std::string& name, const std::string& text) {
  auto read = levels::ReadLevelText(text, name);
  if (auto* problem = std::get_if<Diagnostic>(&read)) return FormatDiagnostic(*problem);
  editor_ = editor::Editor(std::move(std::get<levels::LevelDocument>(read)));
  editor_.MarkUnsaved();
  name_ = name;
  return std::nullopt;
}

const Image& EditorPage::Draw(const EditorViewPlace& place, std::optional<MarkedCells> marked) {
  DrawEditorView(view_, editor_.Document(), sheets_.gfx8, place, marked);
  return view_.image();
}

const Image& EditorPage::TileIcon(int tile) {
  icon_.SetCanvasSize(kCellSize, kCellSize);
  icon_.SetAlphaBlending();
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

std::optional<std::string> EditorPage::PlayTest(std::optional<std::pair<int, int>> start) {
  std::optional<levels::CellPosition> cell;
  if (start) cell = levels::CellPosition{start->first, start->second};
  return StartPlayTest(editor_.Document(), name_, cell, sheets_);
}

}  // namespace scamper
