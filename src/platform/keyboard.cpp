#include "platform/keyboard.hpp"

namespace scamper {

void Keyboard::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      KeyDown(event.key);
      break;
    case SDL_KEYUP:
      KeyUp(event.key);
      break;
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        // Keys that went down or up while another window had the focus were never seen,
        // so whatever is known about them may be stale either way.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ForgetKeys();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

int Keyboard::TakePressCount(SDL_Scancode key) {
  if (!IsKnown(key)) {
    return 0;
  }
  const int count = presses_[key];
  presses_[key] = 0;
  return count;
}

bool Keyboard::IsHeld(SDL_Scancode key) const { return IsKnown(key) && held_[key]; }

bool Keyboard::TakeCloseRequest() {
  const bool requested = closeRequested_;
  closeRequested_ = false;
  return requested;
}

void Keyboard::KeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  if (!IsKnown(code)) {
    return;
  }
  // The system's auto-repeat sends more downs for a held key; only the first is a press.
  if (key.repeat == 0) {
    ++presses_[code];
  }
  held_[code] = true;
}

void Keyboard::KeyUp(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  if (IsKnown(code)) {
    held_[code] = false;
  }
}

void Keyboard::ForgetKeys() {
  held_.fill(false);
  presses_.fill(0);
}

}  // namespace scamper
