#pragma once
// The editor's input as the window's devices deliver it, without the devices: a key with
// its modifiers, the pointer's buttons. Each front end has a device table that turns its
// events into these.

namespace scamper::editwin {

// A key: a lower-case letter, a digit or one of '=', '+', '-' by its character code,
// or one of the named keys.
enum EditorKey : int {
  kKeyNone = 0,
  kKeyEscape = 256,
  kKeyEnter,
  kKeySpace,
  kKeyTab,
  kKeyDelete,
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyF5,
  kKeyF6,
  kKeyF7,
};

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
};

enum class Button { left, middle, right };

}  // namespace scamper::editwin
