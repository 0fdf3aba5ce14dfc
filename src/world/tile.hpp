#pragma once
// One map tile: the terrain or object of a cell. What it shows, blocks and does
// comes from its frame (tile_catalogue.hpp); a map keeps millions, so it is small.

#include <cstdint>

#include "world/layer.hpp"
#include "world/tile_catalogue.hpp"

namespace scamper {

struct TTile {
  std::uint8_t idx = 0;     // tile number
  std::uint8_t vis = 0;     // 1 present / checkpoint not reached; 0 collected / reached
  std::uint32_t layer = 0;  // index of the tile's layer in `layers`

  // Gives the tile its number and layer, and makes it visible.
  void Set(int tileNumber, std::uint32_t layerIndex) {
    idx = static_cast<std::uint8_t>(tileNumber);
    layer = layerIndex;
    vis = 1;
  }

  // The sheet frame to draw at `clock`, 0..255, or -1 for nothing. Map tiles start
  // their animations at clock 0, so every looping tile of a level runs in step.
  int GetFrame(std::int64_t clock, const LayerList& layers) const {
    return FrameOf(idx, layers[layer].on != 0, vis != 0, clock);
  }

  // IsSolidFrame(GetFrame(clock, layers)); the layer is looked up only for a tile whose
  // state can change the answer.
  bool ShowsSolid(std::int64_t clock, const LayerList& layers) const {
    const Solidity inEvery = kSolidity[idx].inEveryState;
    if (inEvery != Solidity::byFrame && clock >= 0) return inEvery == Solidity::always;
    return ShowsSolidFrame(idx, layers[layer].on != 0, vis != 0, clock);
  }
};

}  // namespace scamper
