#pragma once
// The arrow keys pressed since the previous pass of the main loop.

namespace scamper {

struct Keys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
};

inline bool AnyArrow(const Keys& keys) { return keys.up || keys.down || keys.left || keys.right; }

}  // namespace scamper
