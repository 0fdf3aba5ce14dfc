/*
 * Translates SDL events into calls on the editor screen. Deliver picks the call by the event's
 * type and sends mouse buttons and keys through ButtonOf and EditorKeyOf first; a button or key
 * those do not know is dropped before it reaches the screen.
 */
#include "platform/editor/editor_devices.hpp"

#include "platform/editor/editor_screen.hpp"

namespace scamper::editwin {
namespace {

Modifiers ModifiersOf(Uint16 mod) { return {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0}; }

std::optional<Button> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return Button::left;
    case SDL_BUTTON_MIDDLE:
      return Button::middle;
    case SDL_BUTTON_RIGHT:
      return Button::right;
    default:
      return std::nullopt;
  }
}

}  // namespace

// SDL's codes for letters, digits, '=', '+' and '-' are their ASCII characters, so they pass
// unchanged, letters in lower case whether or not Shift is held. The keypad's plus and minus join
// the same characters; the other keys listed get the editor's own codes.
int EditorKeyOf(SDL_Keycode key) {
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_EQUALS ||
      key == SDLK_PLUS || key == SDLK_MINUS)
    return static_cast<int>(key);
  switch (key) {
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_RETURN:
      return kKeyEnter;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_DELETE:
      return kKeyDelete;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_F5:
      return kKeyF5;
    case SDLK_F6:
      return kKeyF6;
    case SDLK_F7:
      return kKeyF7;
    default:
      return kKeyNone;
  }
}

void Deliver(const SDL_Event& event, EditorScreen& screen) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      screen.PointerMoved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (const auto button = ButtonOf(event.button.button))
        screen.ButtonDown(*button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (const auto button = ButtonOf(event.button.button))
        screen.ButtonUp(*button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEWHEEL:
      // SDL's wheel event has no field for modifiers, unlike a key event, so the keyboard's
      // present state is asked for.
      screen.Wheel(event.wheel.x, event.wheel.y, ModifiersOf(SDL_GetModState()));
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat != 0 && event.key.keysym.sym != SDLK_LEFT &&
          event.key.keysym.sym != SDLK_RIGHT && event.key.keysym.sym != SDLK_UP &&
          event.key.keysym.sym != SDLK_DOWN)
        break;  // held keys repeat only for scrolling
      if (const int key = EditorKeyOf(event.key.keysym.sym); key != kKeyNone)
        screen.KeyDown(key, ModifiersOf(event.key.keysym.mod));
      break;
    // A release is mapped by the same function as the press, so both reach the screen with the
    // same code.
    case SDL_KEYUP:
      if (const int key = EditorKeyOf(event.key.keysym.sym); key != kKeyNone) screen.KeyUp(key);
      break;
    default:
      break;
  }
}

}  // namespace scamper::editwin
