/*
 * Registers window callbacks that turn browser key events into KeyState changes for as long as the
 * object lives. The callbacks get the object's address as their user data, so it must not move,
 * and the destructor unregisters them. The page's other controls share the same KeyState between
 * Attach and Detach, using the key numbers that index the tables here.
 */
#include "platform/web/web_keyboard.hpp"

#include <cstring>
#include <optional>
#include <string>

#include "platform/web/page.hpp"
#include "platform/web/page_controls.hpp"

namespace scamper {
namespace {

// The page's device table: the KeyboardEvent.code of each game key, in the order of
// GameKey, and the letter window.scamper.held shows for it.
constexpr const char* kCodes[kGameKeyCount] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                               "Escape"};
constexpr char kLetters[kGameKeyCount] = {'U', 'D', 'L', 'R', 'E'};

std::optional<GameKey> GameKeyOf(const EmscriptenKeyboardEvent& event) {
  for (int key = 0; key < kGameKeyCount; ++key) {
    // The code names the physical key, whatever the keyboard layout, and a key outside the table
    // gives no game key.
    if (std::strcmp(event.code, kCodes[key]) == 0) return static_cast<GameKey>(key);
  }
  return std::nullopt;
}

// The game's keys are taken from the page: the arrows would scroll it otherwise.
EM_BOOL IsTaken(std::optional<GameKey> key) { return key ? EM_TRUE : EM_FALSE; }

}  // namespace

WebKeyboard::WebKeyboard(KeyState& keys) : keys_(keys) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  // Capturing on the window handles a key before the page's elements receive it.
  emscripten_set_keydown_callback(window, this, EM_TRUE, OnKeyDown);
  emscripten_set_keyup_callback(window, this, EM_TRUE, OnKeyUp);
  // Only the window's own focus changes: blur does not bubble, so no capture.
  emscripten_set_blur_callback(window, this, EM_FALSE, OnFocusChange);
  emscripten_set_focus_callback(window, this, EM_FALSE, OnFocusChange);
  // The length is passed because kLetters has no terminating NUL.
  PageControls::Attach(keys_, std::string_view(kLetters, kGameKeyCount));
  PublishHeld();
}

WebKeyboard::~WebKeyboard() {
  PageControls::Detach();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  // A null callback removes the handler, so no later event arrives with a pointer to the destroyed
  // object.
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(window, nullptr, EM_FALSE, nullptr);
}

void WebKeyboard::PublishHeld() const {
  std::string held(kGameKeyCount, '.');
  for (int key = 0; key < kGameKeyCount; ++key) {
    if (keys_.IsHeld(static_cast<GameKey>(key))) held[key] = kLetters[key];
  }
  Page::Publish("held", held);
}

EM_BOOL WebKeyboard::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  const auto key = GameKeyOf(*event);
  // Auto-repeat of a held key is passed on with its flag rather than dropped here.
  if (key) keyboard->keys_.KeyDown(*key, event->repeat != 0);
  keyboard->PublishHeld();
  // Returning true makes Emscripten prevent the browser's default action; other keys keep theirs.
  return IsTaken(key);
}

EM_BOOL WebKeyboard::OnKeyUp(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  const auto key = GameKeyOf(*event);
  if (key) keyboard->keys_.KeyUp(*key);
  keyboard->PublishHeld();
  return IsTaken(key);
}

EM_BOOL WebKeyboard::OnFocusChange(int, const EmscriptenFocusEvent*, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  // A key released while another window has the focus sends no keyup here, so without this it
  // would stay held.
  keyboard->keys_.ForgetAll();
  keyboard->PublishHeld();
  return EM_FALSE;
}

}  // namespace scamper
