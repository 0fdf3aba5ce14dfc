#pragma once
// The game's keys as the passes read them, whatever device delivers them. Each
// platform has a device table that turns its events into the game's keys (SDL's
// scancodes on the desktop, KeyboardEvent codes on the page) and feeds them here;
// a pass takes the arrows pressed since the previous pass and asks whether Escape
// is held.

#include <array>

#include "control/keys.hpp"

namespace scamper {

enum class GameKey : int { up, down, left, right, escape };
inline constexpr int kGameKeyCount = 5;

class KeyState {
 public:
  // Device events. A key went down; `repeat` marks the system's auto-repeat of a
  // held key, which keeps it held but is not a press.
  void KeyDown(GameKey key, bool repeat);
  void KeyUp(GameKey key);
  // Keys that went down or up while another window had the focus were never seen,
  // so whatever is known about them may be stale either way: every key is up and
  // unpressed again.
  void ForgetAll();

  // The arrows pressed at least once since the previous call, taken in the order
  // Up, Down, Left, Right; their counts start again from 0.
  Keys TakePressedArrows();
  bool IsHeld(GameKey key) const;

 private:
  static int Index(GameKey key) { return static_cast<int>(key); }
  bool TakePress(GameKey key);

  std::array<bool, kGameKeyCount> held_{};
  std::array<int, kGameKeyCount> presses_{};
};

}  // namespace scamper
