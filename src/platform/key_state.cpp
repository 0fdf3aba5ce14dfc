#include "platform/key_state.hpp"

#include <algorithm>

namespace scamper {

KeyState::KeyState(int keyCount) : held_(keyCount, false), presses_(keyCount, 0) {}

void KeyState::KeyDown(int key, bool repeat) {
  if (!IsKnown(key)) return;
  if (!repeat) ++presses_[key];
  held_[key] = true;
}

void KeyState::KeyUp(int key) {
  if (IsKnown(key)) held_[key] = false;
}

void KeyState::ForgetKeys() {
  std::fill(held_.begin(), held_.end(), false);
  std::fill(presses_.begin(), presses_.end(), 0);
}

int KeyState::TakePressCount(int key) {
  if (!IsKnown(key)) return 0;
  const int count = presses_[key];
  presses_[key] = 0;
  return count;
}

bool KeyState::IsHeld(int key) const { return IsKnown(key) && held_[key]; }

}  // namespace scamper
