/*
 * Describes a level in one line by counting coins, extra lives and checkpoints among its objects
 * and adding the size and number of layers. Terrain tiles are not counted.
 */
#include "level/level_summary.hpp"

#include "world/tile_catalogue.hpp"

namespace scamper::levels {
namespace {

// Just 1 takes the singular, so none reads "0 coins".
std::string Count(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string SummaryOf(const Level& level) {
  int coins = 0, lives = 0, checkpoints = 0;
  for (const Cell& cell : level.cells) {
    if (!cell.HasObject()) continue;
    const TileKind kind = KindOf(cell.object.tile);
    // A comparison adds 1 when true and 0 when false.
    coins += kind == TileKind::coin;
    lives += kind == TileKind::life;
    checkpoints += kind == TileKind::checkpoint;
  }
  return std::to_string(level.width) + " x " + std::to_string(level.height) + " cells, " +
         Count(static_cast<int>(level.layers.size()), "layer", "layers") + ", " +
         Count(coins, "coin", "coins") + ", " + Count(lives, "extra life", "extra lives") + ", " +
         Count(checkpoints, "checkpoint", "checkpoints");
}

}  // namespace scamper::levels
