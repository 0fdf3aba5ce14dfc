#include "player/probe_shapes.hpp"

#include <array>

namespace scamper {
namespace {

// 8 px across, from 14 px above the feet down to the row under them.
constexpr std::array<Probe, 6> kStanding{{
    {-4, -14, 2, 1},
    {-4, -8, 2, 0},
    {-4, 0, 2, 0},
    {4, -14, -2, 1},
    {4, -8, -2, 0},
    {4, 0, -2, 0},
}};

// 8 px across, from 13 to 3 px above the feet: a ball off the ground.
constexpr std::array<Probe, 6> kTucked{{
    {-4, -13, 1, 1},
    {-4, -8, 1, 0},
    {-4, -3, 1, -1},
    {4, -13, -1, 1},
    {4, -8, -1, 0},
    {4, -3, -1, -1},
}};

// 12 px across and only 7 px high: fits a one-cell passage.
constexpr std::array<Probe, 4> kSliding{{
    {-6, -7, 1, 0},
    {-6, 0, 1, 0},
    {6, -7, -1, 0},
    {6, 0, -1, 0},
}};

// 8 px across, 7 px high: a body on the ground.
constexpr std::array<Probe, 4> kLying{{
    {-4, -7, 1, 0},
    {-4, 0, 1, 0},
    {4, -7, -1, 0},
    {4, 0, -1, 0},
}};

}  // namespace

std::span<const Probe> ProbeShape(Action action) {
  switch (action) {
    case Action::spinning:
    case Action::dying:
      return kTucked;
    case Action::dead:
      return kLying;
    case Action::sliding:
      return kSliding;
    default:
      return kStanding;
  }
}

}  // namespace scamper
