#pragma once
// One tile: a map cell's terrain or object, or an effect sprite's animation.
// Its frame of the 8x8 sheet decides drawing, solidity and every interaction.

#include <memory>

#include "world/layer.hpp"

namespace scamper {

// Steps of `clock` that one animation frame lasts.
inline constexpr int kStepsPerFrame = 5;

// Tile numbers that the rules look at by number rather than by frame.
inline constexpr int kStartTile = 0;
inline constexpr int kExitTile = 1;
inline constexpr int kCoinTile = 8;
inline constexpr int kCoinEffectTile = 9;
inline constexpr int kLifeTile = 10;
inline constexpr int kLifeEffectTile = 11;
inline constexpr int kCheckpointTile = 12;

struct TTile {
  int idx = 0;   // tile number
  int time = 0;  // clock value at which the animation starts
  int vis = 0;   // 1 present / checkpoint not reached; 0 collected / reached
  std::shared_ptr<TLayer> layer;
  int x = 0;  // map-pixel corner of the cell where a probe last met this object tile
  int y = 0;

  // Gives the tile its number, layer and start time, and makes it visible.
  void Set(int tileNumber, std::shared_ptr<TLayer> newLayer, int startTime);

  // The sheet frame to draw at `clock`, 0..255, or -1 for nothing.
  int GetFrame(int clock) const;
};

// Frames 168..239 block the player.
constexpr bool IsSolidFrame(int frame) { return frame >= 168 && frame < 240; }

}  // namespace scamper
