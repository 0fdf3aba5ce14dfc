/*
 * Records for each key whether it is down now and how often it was pressed since last taken, so a
 * tap that begins and ends between two passes still counts. Releasing a key leaves its presses
 * waiting.
 */
#include "platform/key_state.hpp"

namespace scamper {

void KeyState::KeyDown(GameKey key, bool repeat) {
  if (!repeat) ++presses_[Index(key)];
  held_[Index(key)] = true;
}

void KeyState::KeyUp(GameKey key) { held_[Index(key)] = false; }

void KeyState::ForgetAll() {
  held_.fill(false);
  presses_.fill(0);
}

bool KeyState::TakePress(GameKey key) {
  const bool pressed = presses_[Index(key)] != 0;
  presses_[Index(key)] = 0;
  return pressed;
}

Keys KeyState::TakePressedArrows() {
  Keys keys;
  keys.up = TakePress(GameKey::up);
  keys.down = TakePress(GameKey::down);
  keys.left = TakePress(GameKey::left);
  keys.right = TakePress(GameKey::right);
  return keys;
}

bool KeyState::IsHeld(GameKey key) const { return held_[Index(key)]; }

}  // namespace scamper
