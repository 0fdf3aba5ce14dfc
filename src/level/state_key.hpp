#pragma once
// When the search counts two states as one: the same action, facing, horizontal speed
// and layers, exactly, and the player in the same place. A place is a pixel
// for a player on the ground (walking or sliding) and, for one in the air (airborne,
// spinning, diving), a square of airSquare pixels with the vertical speed in steps of
// airSpeedStep; a slide's steps are counted in steps of slideStepsStep until the slide
// may end. The first state found with a key stands for every other state with
// that key: the search steps it alone.
//
// Why merge at all: positions and speeds are floats, and what a move leaves below a
// pixel (a third of a pixel here, a tenth there, rounding in the last bits) makes states
// that differ only there. Kept apart, a shipped level has tens of millions of states and
// its search takes many minutes; merged, it has at most a couple of million. What the
// merging gives up: a way that only some states of a key have (a jump that clears a
// corner only from the left of its square, say) is missed when that state is not the
// one kept. And the other way round: a pass that leads to a state merged with one kept
// a few pixels higher can carry a chain of passes out of a pit the game never leaves
// (LevelSearch::NextSure tells such passes). What it keeps: every state kept is one the
// game reaches, by the way the search records for it, so every way the search reports is
// one the game itself plays; and a soft lock it reports is confirmed by a search from
// where it begins whose every state the game reaches (deep_check.hpp).
//
// A player that stays in its place from one pass to the next (a slow fall inside one
// square) would merge with itself and never move on; the search keeps such a state apart
// by the count of passes it has lingered (PlayerRecord::lingering).

#include <cstddef>
#include <cstdint>

namespace scamper::solver {

// How coarsely states are merged. Every state apart when `exact`.
struct StateKeys {
  int airSquare = 8;          // px
  float airSpeedStep = 0.2f;  // px/step; 0 keeps the vertical speed exact
  int slideStepsStep = 5;     // steps
  bool exact = false;

  // What the deep check and mapc solve use: a shipped level in a few seconds.
  static constexpr StateKeys Standard() { return {}; }
  // Four times as many states or more: a pixel in the air is two, speeds are exact.
  static constexpr StateKeys Fine() { return {2, 0.0f, 1, false}; }
  // Every state apart: for checking a soft lock, and for tests.
  static constexpr StateKeys Exact() { return {1, 0.0f, 1, true}; }
};

// Writes the key of a state record (both `size` bytes long).
void KeyOf(StateKeys keys, const std::uint8_t* record, std::size_t size, std::uint8_t* key);

// Writes the record and the key of the state a pass led to from state `from` (whose key is
// `fromKey`), given the record the step captured: a state with the key of the one it came
// from counts one more pass of lingering there; the same state stays the same.
void KeyAfter(StateKeys keys, const std::uint8_t* from, const std::uint8_t* fromKey,
              const std::uint8_t* captured, std::size_t size, std::uint8_t* record,
              std::uint8_t* key);

}  // namespace scamper::solver
