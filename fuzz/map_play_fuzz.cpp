// A map file's bytes as the game meets them: loaded through the main loop's pass
// (as a level held in memory, which loads exactly as the same bytes in a file), then
// a few hundred world steps with keys derived from the input and two frames drawn
// through the software canvas.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/levels_in_memory.hpp"
#include "app/main_pass.hpp"
#include "fuzz_support.hpp"
#include "render/engine_draw.hpp"
#include "render/software_canvas.hpp"
#include "world/game.hpp"

namespace {

constexpr int kPasses = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper;
  static const Sheets sheets = fuzz::MadeUpSheets();
  LevelsInMemory level;
  level.Add("level.dat", std::vector<std::uint8_t>(data, data + size));

  Game game;
  App::NewGame(game);
  fuzz::KeyStream keys(data, size);
  SoftwareCanvas canvas(kCanvasWidth, kCanvasHeight);
  for (int pass = 1; pass <= kPasses; ++pass) {
    if (auto refused = App::RunPass(game, level, keys.Next())) {
      fuzz::RequireReadable(FormatMapError(*refused));
      return 0;
    }
    if (pass == kPasses / 2 || pass == kPasses) Engine::Draw(game, canvas, sheets);
  }
  return 0;
}
