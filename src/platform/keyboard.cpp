#include "platform/keyboard.hpp"

namespace scamper {

void Keyboard::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      keys_.KeyDown(event.key.keysym.scancode, event.key.repeat != 0);
      break;
    case SDL_KEYUP:
      keys_.KeyUp(event.key.keysym.scancode);
      break;
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          keys_.ForgetKeys();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

int Keyboard::TakePressCount(SDL_Scancode key) { return keys_.TakePressCount(key); }

bool Keyboard::IsHeld(SDL_Scancode key) const { return keys_.IsHeld(key); }

bool Keyboard::TakeCloseRequest() {
  const bool requested = closeRequested_;
  closeRequested_ = false;
  return requested;
}

}  // namespace scamper
