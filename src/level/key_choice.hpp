#pragma once
// The keys of one pass as a 4-bit choice, and every choice a search tries at each
// pass. All sixteen sets of arrows are tried: the step handles Up, Down, Left and
// Right in that order, each on the state the one before left, so a set of keys can
// act otherwise than its keys one pass apart (Up and Down together turn a walk
// into a dive at once; Left and Right together give a player facing right its
// speed back). Sets that act alike from a state lead to the same next state and
// are merged there.

#include <array>
#include <cstdint>

#include "control/keys.hpp"

namespace scamper::solver {

using KeyChoice = std::uint8_t;  // bit 0 Up, 1 Down, 2 Left, 3 Right

inline constexpr KeyChoice kNoKey = 0;
inline constexpr KeyChoice kUp = 1;
inline constexpr KeyChoice kDown = 2;
inline constexpr KeyChoice kLeft = 4;
inline constexpr KeyChoice kRight = 8;

constexpr Keys KeysOf(KeyChoice choice) {
  return Keys{.up = (choice & kUp) != 0,
              .down = (choice & kDown) != 0,
              .left = (choice & kLeft) != 0,
              .right = (choice & kRight) != 0};
}

constexpr KeyChoice ChoiceOf(const Keys& keys) {
  return static_cast<KeyChoice>((keys.up ? kUp : 0) | (keys.down ? kDown : 0) |
                                (keys.left ? kLeft : 0) | (keys.right ? kRight : 0));
}

constexpr int KeyCount(KeyChoice choice) {
  return (choice & 1) + ((choice >> 1) & 1) + ((choice >> 2) & 1) + ((choice >> 3) & 1);
}

// Every choice, the easiest for a hand first: no key, one key, then sets of two,
// three and four. Where two choices lead to the same state, the search keeps the
// first, so the key scripts it writes press as few keys at once as they can.
inline constexpr std::array<KeyChoice, 16> kChoices{
    kNoKey,
    kUp,
    kDown,
    kLeft,
    kRight,
    kUp | kDown,
    kLeft | kRight,
    kUp | kLeft,
    kUp | kRight,
    kDown | kLeft,
    kDown | kRight,
    kUp | kDown | kLeft,
    kUp | kDown | kRight,
    kUp | kLeft | kRight,
    kDown | kLeft | kRight,
    kUp | kDown | kLeft | kRight,
};

}  // namespace scamper::solver
