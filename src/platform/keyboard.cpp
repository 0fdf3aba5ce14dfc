/*
 * Passes key and focus changes straight on to KeyState, but keeps a close request itself until
 * TakeCloseRequest reads it. Keys are matched by scancode, their place on the keyboard, so the
 * layout does not matter.
 */
#include "platform/keyboard.hpp"

namespace scamper {

std::optional<GameKey> GameKeyOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP:
      return GameKey::up;
    case SDL_SCANCODE_DOWN:
      return GameKey::down;
    case SDL_SCANCODE_LEFT:
      return GameKey::left;
    case SDL_SCANCODE_RIGHT:
      return GameKey::right;
    case SDL_SCANCODE_ESCAPE:
      return GameKey::escape;
    default:
      return std::nullopt;
  }
}

void Keyboard::Handle(const SDL_Event& event, KeyState& keys) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (auto key = GameKeyOf(event.key.keysym.scancode))
        keys.KeyDown(*key, event.key.repeat != 0);
      break;
    case SDL_KEYUP:
      if (auto key = GameKeyOf(event.key.keysym.scancode)) keys.KeyUp(*key);
      break;
    case SDL_QUIT:
      // Closing the last window makes SDL send a quit event as well; sharing one flag makes the
      // two a single request if both arrive before the query.
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          keys.ForgetAll();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool Keyboard::TakeCloseRequest() {
  const bool requested = closeRequested_;
  closeRequested_ = false;
  return requested;
}

}  // namespace scamper
