#pragma once
// The probe points that test a player position against the grids, one shape per
// kind of action. A probe's terrain point is the truncated position plus its
// offset; its object point is nudged inward from there, so an object beside a
// wall or under a ceiling is met from the free cell next to it.

#include <span>

#include "world/player_state.hpp"

namespace scamper {

struct Probe {
  int ox, oy;  // terrain offset from (x, y), added before truncation
  int ex, ey;  // object nudge, added after truncation
};

// The shape of `action`: tucked for spinning and dying, lying for dead,
// sliding for sliding, standing for everything else.
std::span<const Probe> ProbeShape(Action action);

}  // namespace scamper
