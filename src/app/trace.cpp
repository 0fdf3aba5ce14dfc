/*
 * Writes the game's state as lines of plain text: the pass line first, then the layers, the
 * players and the effects made in the pass. It only reads the game, so tracing a run does not
 * change it.
 */
#include "app/trace.hpp"

#include "world/game.hpp"

namespace scamper {
namespace {

// The index of the controlled player in `players`, or -1.
long ControlledIndex(const Game& game) {
  // `player` is an index into `players`, so it is tested for presence, not for zero: player 0 is a
  // valid one.
  return game.player ? static_cast<long>(*game.player) : -1;
}

// Nine significant digits tell any two different floats apart, so runs that drift by the last bit
// print different lines.
void PrintPlayer(std::FILE* out, std::size_t index, const TPlayer& p) {
  std::fprintf(out,
               "player %zu action %d dir %d x %.9g y %.9g vx %.9g vy %.9g touching %d%d%d%d "
               "time %lld\n",
               index, static_cast<int>(p.action), p.dir, static_cast<double>(p.x),
               static_cast<double>(p.y), static_cast<double>(p.vx), static_cast<double>(p.vy),
               p.touching[0], p.touching[1], p.touching[2], p.touching[3],
               static_cast<long long>(p.time));
}

}  // namespace

void PrintPassTrace(std::FILE* out, const Game& game, long long pass,
                    std::uint64_t spritesMadeBefore) {
  std::fprintf(out,
               "pass %lld clock %lld state %d level %d/%d lives %d coins %d scroll %d %d "
               "respawn %lld ctl %ld\n",
               pass, static_cast<long long>(game.clock), static_cast<int>(game.gamestate),
               game.level, game.levelcount, game.lives, game.coins, game.scrollx, game.scrolly,
               static_cast<long long>(game.respawnclock), ControlledIndex(game));
  for (const TLayer& layer : game.layers) {
    std::fprintf(out, "layer %d on %d backon %d\n", layer.id, layer.on, layer.backon);
  }
  for (std::size_t i = 0; i < game.players.size(); ++i) PrintPlayer(out, i, game.players[i]);
  // Effects made in this pass are the newest ones; finished ones have left the front.
  const std::uint64_t made = game.spritesmade - spritesMadeBefore;
  // With 7 effects in the list and 2 made in this pass, printing starts at index 5 and covers 5
  // and 6.
  for (std::size_t i = game.sprites.size() - static_cast<std::size_t>(made);
       i < game.sprites.size(); ++i) {
    const TSprite& s = game.sprites[i];
    std::fprintf(out, "sprite %d %d %d %lld\n", s.x, s.y, s.idx, static_cast<long long>(s.time));
  }
}

}  // namespace scamper
