#pragma once
// The keys as the game polls them, whatever delivers their events: per-key
// press counts since the previous query and held state. Keys are numbered from
// 0 by the platform that feeds them.

#include <vector>

namespace scamper {

class KeyState {
 public:
  explicit KeyState(int keyCount);

  // A key went down; `repeat` marks the system's auto-repeat of a held key,
  // which keeps it held but is not a press. Unknown keys are ignored.
  void KeyDown(int key, bool repeat);
  void KeyUp(int key);
  // Keys that went down or up while another window had the focus were never
  // seen, so whatever is known about them may be stale either way.
  void ForgetKeys();

  // Times the key went down since the previous query of it; the query resets the count.
  int TakePressCount(int key);
  bool IsHeld(int key) const;

 private:
  bool IsKnown(int key) const { return key >= 0 && key < static_cast<int>(held_.size()); }

  std::vector<bool> held_;
  std::vector<int> presses_;
};

}  // namespace scamper
