// A map file as the game meets it: loaded through the main loop's pass, then a
// few hundred world steps with keys derived from the input and two frames drawn
// through the software canvas.

#include <cstddef>
#include <cstdint>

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
  static const fuzz::ScratchFile file("level.dat");
  static const Sheets sheets = fuzz::MadeUpSheets();
  file.Write(data, size);

  Game game;
  game.maps = {file.path()};
  game.levelcount = 1;
  game.gamestate = GameState::newgame;
  fuzz::KeyStream keys(data, size);
  SoftwareCanvas canvas(kCanvasWidth, kCanvasHeight);
  for (int pass = 1; pass <= kPasses; ++pass) {
    if (auto refused = App::RunPass(game, keys.Next())) {
      fuzz::RequireReadable(refused->message);
      return 0;
    }
    if (pass == kPasses / 2 || pass == kPasses) Engine::Draw(game, canvas, sheets);
  }
  return 0;
}
