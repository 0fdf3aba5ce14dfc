#pragma once
// The one object that holds the game's shared state. Every operation of the
// world, the player, the control and the drawing takes it explicitly. It is a
// plain value: copying a Game gives an independent snapshot of a whole game.
// Where its levels come from is not part of it: the pass that loads them is given
// their source beside it (app/level_source.hpp).

#include <cstdint>
#include <optional>
#include <vector>

#include "world/effect_sprite.hpp"
#include "world/layer.hpp"
#include "world/player_state.hpp"
#include "world/spawn.hpp"
#include "world/tile_grid.hpp"

namespace scamper {

enum class GameState : int {
  ready = 0,      // waiting for a spawn
  playing = 1,    // the controlled player runs
  cleared = 2,    // a level's exit was reached
  gameover = 3,   // the last life was lost
  won = 4,        // the last level's exit was reached
  nextlevel = 5,  // the main loop loads the next map at its next pass
  newgame = 6,    // the main loop starts a new game at its next pass
};

inline constexpr int kLivesAtNewGame = 10;
inline constexpr int kCoinsPerLife = 100;

struct Game {
  GameState gamestate = GameState::ready;
  std::int64_t clock = 0;         // world steps since start-up; never reset
  std::int64_t respawnclock = 0;  // clock value from which a spawn is accepted
  int lives = 0;
  int coins = 0;
  int level = 0;       // maps started in this game; after a load, the level's number from 1
  int levelcount = 0;  // number of levels the game plays
  int scrollx = 0;     // map pixel at the top-left corner of the map view
  int scrolly = 0;
  int mapw = 0;  // map size in cells
  int maph = 0;
  TileGrid tilegrid;                  // terrain, every cell filled
  TileGrid objectgrid;                // objects, cells may be empty
  LayerList layers;                   // layers[0] is the base layer, which effect sprites live on
  SpawnPoints spawnpoints;            // the start and checkpoint cells of objectgrid
  std::vector<TPlayer> players;       // every player since the last map load
  std::optional<std::size_t> player;  // index of the one under control, or none
  std::vector<TSprite> sprites;       // the effects still animating
  std::uint64_t spritesmade = 0;      // effects made since start-up

  TPlayer* Controlled() { return player ? &players[*player] : nullptr; }
  const TPlayer* Controlled() const { return player ? &players[*player] : nullptr; }
};

}  // namespace scamper
