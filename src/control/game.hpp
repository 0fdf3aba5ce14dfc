#pragma once
// The one object that holds the game's shared state. Every operation of the
// world, the control and the player takes it explicitly.

#include <memory>
#include <string>
#include <vector>

#include "player/player.hpp"
#include "render/effect_sprite.hpp"
#include "world/layer.hpp"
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
  int clock = 0;         // world steps since start-up; never reset
  int respawnclock = 0;  // clock value from which a spawn is accepted
  int lives = 0;
  int coins = 0;
  int level = 0;       // maps started in this game; after a load, the level's number from 1
  int levelcount = 0;  // number of level files
  int scrollx = 0;     // map pixel at the top-left corner of the map view
  int scrolly = 0;
  int mapw = 0;  // map size in cells
  int maph = 0;
  TileGrid tilegrid;    // terrain, every cell filled
  TileGrid objectgrid;  // objects, cells may be empty
  LayerList layers;
  std::shared_ptr<TLayer> baselayer;              // layers[0]: effect sprites live on it
  std::vector<std::shared_ptr<TPlayer>> players;  // every player since the last map load
  std::shared_ptr<TPlayer> player;                // the one under control, or none
  std::vector<TSprite> sprites;                   // every effect of the current game
  std::vector<std::string> maps;                  // level file paths in play order

  // Scratch list of the object tiles one move meets; kept to spare the step an allocation.
  std::vector<TTile*> touched;
};

}  // namespace scamper
