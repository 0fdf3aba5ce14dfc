/*
 * Writes the game's state after one pass as text: a summary line, then the layers, the players and
 * the sprites added in that pass. The order is fixed and the summary names the controlled player
 * by the same index its own line carries.
 */
#include "trace.hpp"

#include "control/game.hpp"

namespace scamper {
namespace {

// The index of the controlled player in `players`, or -1.
long ControlledIndex(const Game& game) {
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    // Without the check on game.player, a null player would match the first empty slot instead of
    // giving -1.
    if (game.player && game.players[i] == game.player) return static_cast<long>(i);
  }
  return -1;
}

// Nine significant digits are enough to tell any two different float values apart, so a tiny drift
// in position or speed shows up.
void PrintPlayer(std::FILE* out, std::size_t index, const TPlayer& p) {
  std::fprintf(out,
               "player %zu action %d dir %d x %.9g y %.9g vx %.9g vy %.9g touching %d%d%d%d "
               "time %d\n",
               index, static_cast<int>(p.action), p.dir, static_cast<double>(p.x),
               static_cast<double>(p.y), static_cast<double>(p.vx), static_cast<double>(p.vy),
               p.touching[0], p.touching[1], p.touching[2], p.touching[3], p.time);
}

}  // namespace

void PrintPassTrace(std::FILE* out, const Game& game, long long pass, std::size_t firstNewSprite) {
  std::fprintf(out,
               "pass %lld clock %d state %d level %d/%d lives %d coins %d scroll %d %d "
               "respawn %d ctl %ld\n",
               pass, game.clock, static_cast<int>(game.gamestate), game.level, game.levelcount,
               game.lives, game.coins, game.scrollx, game.scrolly, game.respawnclock,
               ControlledIndex(game));
  for (const auto& layer : game.layers) {
    std::fprintf(out, "layer %d on %d backon %d\n", layer->id, layer->on, layer->backon);
  }
  // Empty slots print nothing, yet later players keep their slot number.
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    if (game.players[i]) PrintPlayer(out, i, *game.players[i]);
  }
  for (std::size_t i = firstNewSprite; i < game.sprites.size(); ++i) {
    const TSprite& s = game.sprites[i];
    std::fprintf(out, "sprite %d %d %d %d\n", s.x, s.y, s.tile.idx, s.tile.time);
  }
}

}  // namespace scamper
