#pragma once
// Which states of a complete search can still end their life: reach the exit, or
// reach the exit or a lost life. A state that can do neither is a soft lock: the
// player runs on for ever and only Escape ends the game.

#include <cstdint>
#include <vector>

#include "level/level_search.hpp"

namespace scamper::solver {

// Bytes, not bits, per state: a search of a million states reads them many millions of times.
struct Escapes {
  std::vector<std::uint8_t> toExit;  // per state: some way leads to the exit
  std::vector<std::uint8_t> toEnd;   // per state: some way leads to the exit or to a lost life
  // per state: some way of sure passes only (LevelSearch::NextSure) leads to the exit or
  // to a lost life; a state without one is looked at as a possible soft lock
  std::vector<std::uint8_t> toEndSurely;
};

Escapes FindEscapes(const LevelSearch& search);

// Whether some way from a spawn point leads to the exit.
bool SpawnReachesExit(const LevelSearch& search, const Escapes& escapes, std::size_t spawn);

}  // namespace scamper::solver
