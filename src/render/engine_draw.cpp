#include "render/engine_draw.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "render/canvas.hpp"
#include "render/map_cell.hpp"
#include "render/player_draw.hpp"
#include "render/sheet.hpp"
#include "render/sprite_draw.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// Cells whose corner lies up to one cell left of or above the view are drawn too.
constexpr int kCellMargin = 8;

// Status bar icons animate at half the speed of the map's coin and life tiles.
constexpr int kStepsPerIconFrame = 10;
constexpr int kIconFrames = 4;
// The icons show the frames of the map's life and coin tiles.
const int kLifeIconFrame = TileInfoOf(Tiles::life).base;
const int kCoinIconFrame = TileInfoOf(Tiles::coin).base;

struct Line {
  std::string_view text;
  float x, y;
};

// Integer division rounding up, also for negative numerators (b > 0).
constexpr int CeilDiv(int a, int b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// Cells c with first <= c < end: those whose pixel corner p = 8c passes
// scroll - margin <= p < scroll + size, inside the map.
struct CellRange {
  int first, end;
};
CellRange VisibleCells(int scroll, int viewSize, int mapCells) {
  return {std::max(0, CeilDiv(scroll - kCellMargin, kCellSize)),
          std::min(mapCells, CeilDiv(scroll + viewSize, kCellSize))};
}

int FrameOfTile(const Game& game, const TTile* tile) {
  return tile ? tile->GetFrame(game.clock, game.layers) : -1;
}

// Rows outer, columns inner.
void DrawMapCells(const Game& game, Canvas& canvas, const Sheet& gfx8) {
  const CellRange rows = VisibleCells(game.scrolly, kCanvasHeight, game.maph);
  const CellRange columns = VisibleCells(game.scrollx, kCanvasWidth, game.mapw);
  for (int y = rows.first; y < rows.end; ++y) {
    for (int x = columns.first; x < columns.end; ++x) {
      DrawMapCell(
          canvas, gfx8, x, y,
          {FrameOfTile(game, game.tilegrid.At(x, y)), FrameOfTile(game, game.objectgrid.At(x, y))});
    }
  }
}

// The last `width` characters of the number written after one `fill` character:
// a fixed field that shows the lowest digits of a number too long for it.
std::string Field(int value, std::size_t width, char fill) {
  std::string text(1, fill);
  text += std::to_string(value);
  return text.size() <= width ? text : text.substr(text.size() - width);
}

std::string LevelText(int level, int levelcount) {
  std::string text = "Level: ";
  text += Field(level, 2, ' ');
  text += '/';
  text += Field(levelcount, 2, ' ');
  return text;
}

void DrawStatusBar(const Game& game, Canvas& canvas, const Sheet& gfx8) {
  canvas.SetOrigin(0, 0);
  canvas.SetColor(0, 0, 0);
  canvas.FillRect(0, 0, kCanvasWidth, kStatusBarHeight);
  canvas.SetColor(255, 255, 255);  // stays white for the next frame's map
  const int iconPhase = static_cast<int>(game.clock / kStepsPerIconFrame % kIconFrames);
  canvas.DrawCell(gfx8, 3, 3, kLifeIconFrame + iconPhase);
  canvas.DrawText(std::to_string(game.lives), 14, 1);
  canvas.DrawCell(gfx8, 189, 3, kCoinIconFrame + iconPhase);
  canvas.DrawText(Field(game.coins, 2, '0'), 170, 1);
  canvas.DrawText(LevelText(game.level, game.levelcount), 51, 1);
}

// The lines placed by hand for each waiting state; the other states show none.
constexpr Line kReadyLines[] = {{"press UP to scroll", 29, 44},
                                {"to spawn point", 45, 60},
                                {"press LEFT or RIGHT", 24, 80},
                                {"to spawn", 68, 96}};
constexpr Line kClearedLines[] = {{"press LEFT or RIGHT", 24, 62}, {"to go to next level", 24, 78}};
constexpr Line kGameOverLines[] = {{"GAME OVER", 63, 60}, {"press UP to restart", 24, 80}};
constexpr Line kWonLines[] = {{"YOU WON!", 68, 60}, {"press ESC to quit", 34, 80}};

std::span<const Line> MessageLines(GameState state) {
  switch (state) {
    case GameState::ready:
      return kReadyLines;
    case GameState::cleared:
      return kClearedLines;
    case GameState::gameover:
      return kGameOverLines;
    case GameState::won:
      return kWonLines;
    default:
      return {};
  }
}

}  // namespace

namespace Engine {

void Draw(const Game& game, Canvas& canvas, const Sheets& sheets) {
  canvas.SetCanvasSize(kCanvasWidth, kCanvasHeight);
  canvas.SetAlphaBlending();
  canvas.Clear();
  canvas.SetOrigin(static_cast<float>(-game.scrollx),
                   static_cast<float>(kStatusBarHeight - game.scrolly));
  DrawMapCells(game, canvas, sheets.gfx8);
  DrawPlayers(game, canvas, sheets.gfx16);
  DrawSprites(game, canvas, sheets.gfx8);
  DrawStatusBar(game, canvas, sheets.gfx8);
  for (const Line& line : MessageLines(game.gamestate)) canvas.DrawText(line.text, line.x, line.y);
}

}  // namespace Engine
}  // namespace scamper
