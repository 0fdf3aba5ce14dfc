#pragma once
// A one-shot effect animation at a fixed map position (dust, puffs, sparkles).
// It never acts on the game, and leaves the list once its animation is over.

#include <cstdint>
#include <vector>

#include "world/layer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper {

struct Game;

struct TSprite {
  int x = 0;  // top-left corner in map pixels
  int y = 0;
  int idx = 0;            // effect tile number
  std::int64_t time = 0;  // clock value at which the animation starts
  // Effects live on the base layer of the map they were made on. Once a new map
  // replaces it, that layer no longer changes: its last `on` is kept here.
  int oldbaseon = -1;  // -1 while the sprite's map is the current one

  // Starts effect tile n at map pixel (x, y) on the current map's base layer.
  static void Create(Game& game, int x, int y, int n);

  // The frame to draw at `clock`, or -1.
  int GetFrame(std::int64_t clock, const LayerList& layers) const;

  // Whether the animation has run out, so that it will never draw again.
  bool Finished(std::int64_t clock) const;
};

// Drops the sprites whose animation has run out; the others keep their order.
void DropFinishedSprites(std::vector<TSprite>& sprites, std::int64_t clock);

// Keeps the base layer's state in the sprites of a map that is being replaced.
void DetachSpritesFromMap(std::vector<TSprite>& sprites, const LayerList& oldLayers);

}  // namespace scamper
