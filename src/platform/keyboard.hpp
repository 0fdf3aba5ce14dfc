#pragma once
// The keyboard as the game polls it: per-key press counts since the previous
// query, held state and the window's close request, kept from SDL's events.

#include <SDL.h>

#include "platform/key_state.hpp"

namespace scamper {

class Keyboard {
 public:
  // Takes one window event into account; events that do not concern the keys are ignored.
  void Handle(const SDL_Event& event);

  // Times the key went down since the previous query of it (auto-repeat not counted);
  // the query resets the count.
  int TakePressCount(SDL_Scancode key);
  bool IsHeld(SDL_Scancode key) const;
  // Whether the window's close was asked for since the previous query; the query clears it.
  bool TakeCloseRequest();

 private:
  KeyState keys_{SDL_NUM_SCANCODES};
  bool closeRequested_ = false;
};

}  // namespace scamper
