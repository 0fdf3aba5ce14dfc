#pragma once
// The probe points that test a player position against the grids, one shape per
// kind of action. A probe's terrain point is the truncated position plus its
// offset; its object point is nudged inward from there, so an object beside a
// wall or under a ceiling is met from the free cell next to it.

#include <array>
#include <span>

#include "world/player_state.hpp"

namespace scamper {

struct Probe {
  int ox, oy;  // terrain offset from (x, y), added before truncation
  int ex, ey;  // object nudge, added after truncation
};

namespace probes {

// 8 px across, from 14 px above the feet down to the row under them.
inline constexpr std::array<Probe, 6> kStanding{{
    {-4, -14, 2, 1},
    {-4, -8, 2, 0},
    {-4, 0, 2, 0},
    {4, -14, -2, 1},
    {4, -8, -2, 0},
    {4, 0, -2, 0},
}};

// 8 px across, from 13 to 3 px above the feet: a ball off the ground.
inline constexpr std::array<Probe, 6> kTucked{{
    {-4, -13, 1, 1},
    {-4, -8, 1, 0},
    {-4, -3, 1, -1},
    {4, -13, -1, 1},
    {4, -8, -1, 0},
    {4, -3, -1, -1},
}};

// 12 px across and only 7 px high: fits a one-cell passage.
inline constexpr std::array<Probe, 4> kSliding{{
    {-6, -7, 1, 0},
    {-6, 0, 1, 0},
    {6, -7, -1, 0},
    {6, 0, -1, 0},
}};

// 8 px across, 7 px high: a body on the ground.
inline constexpr std::array<Probe, 4> kLying{{
    {-4, -7, 1, 0},
    {-4, 0, 1, 0},
    {4, -7, -1, 0},
    {4, 0, -1, 0},
}};

}  // namespace probes

// The shape of `action`: tucked for spinning and dying, lying for dead,
// sliding for sliding, standing for everything else. Inline: every collision test
// asks, many times a step.
inline std::span<const Probe> ProbeShape(Action action) {
  switch (action) {
    case Action::spinning:
    case Action::dying:
      return probes::kTucked;
    case Action::dead:
      return probes::kLying;
    case Action::sliding:
      return probes::kSliding;
    default:
      return probes::kStanding;
  }
}

}  // namespace scamper
