// frame_quads GAMEDIR PASSES: how many quads (sheet cells, glyphs and filled
// rectangles) the game draws in the frame after PASSES passes without a key,
// on the levels of GAMEDIR/maps. The frame measurement gives the floor program
// this many cells, so both draw scenes of the same size.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "render/canvas.hpp"
#include "render/engine_draw.hpp"
#include "render/font.hpp"
#include "render/sheet.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

// A canvas that only counts what it is asked to draw.
class CountingCanvas final : public Canvas {
 public:
  void SetCanvasSize(int, int) override {}
  void SetAlphaBlending() override {}
  void Clear() override {}
  void SetOrigin(float, float) override {}
  void SetColor(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void FillRect(float, float, float, float) override { ++quads; }
  void DrawCell(const Sheet&, float, float, int) override { ++quads; }
  void DrawText(std::string_view text, float x, float y) override {
    DrawTextInCells(*this, font_, text, x, y);
  }

  long long quads = 0;

 private:
  Sheet font_ = MakeFontSheet();
};

// Sheets of the right shape; their pixels do not matter for counting.
Sheets BlankSheets() {
  auto image = std::make_shared<const Image>(
      Image{128, 128, std::vector<std::uint8_t>(std::size_t{128} * 128 * 4)});
  return Sheets{Sheet(image, 8, 8, kGfx8Cells), Sheet(image, 16, 16, kGfx16Cells)};
}

int Main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: frame_quads GAMEDIR PASSES\n");
    return 2;
  }
  auto levels = LevelFiles::InFolder(GameFilesIn(argv[1]).maps);
  if (auto* problem = std::get_if<std::string>(&levels)) {
    std::fprintf(stderr, "frame_quads: %s\n", problem->c_str());
    return 1;
  }
  Game game;
  App::NewGame(game);  // as the game starts
  const long long passes = std::atoll(argv[2]);
  for (long long i = 0; i < passes; ++i) {
    if (auto error = App::RunPass(game, std::get<LevelFiles>(levels), Keys{})) {
      std::fprintf(stderr, "frame_quads: %s\n", FormatMapError(*error).c_str());
      return 1;
    }
  }
  CountingCanvas canvas;
  Engine::Draw(game, canvas, BlankSheets());
  std::printf("%lld\n", canvas.quads);
  return 0;
}

}  // namespace
}  // namespace scamper

int main(int argc, char** argv) { return scamper::Main(argc, argv); }
