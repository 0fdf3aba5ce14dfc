#include "platform/web/web_keyboard.hpp"

#include <cstring>
#include <string>

#include "platform/web/page.hpp"
#include "platform/web/page_controls.hpp"

namespace scamper {
namespace {

// The game's keys, numbered for KeyState, with the KeyboardEvent.code of each.
enum GameKey { kUp, kDown, kLeft, kRight, kEscape, kGameKeys };
constexpr const char* kCodes[kGameKeys] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                           "Escape"};
constexpr char kLetters[kGameKeys] = {'U', 'D', 'L', 'R', 'E'};

// The game key of a browser key event, or -1 for any other key.
int GameKeyOf(const EmscriptenKeyboardEvent& event) {
  for (int key = 0; key < kGameKeys; ++key) {
    if (std::strcmp(event.code, kCodes[key]) == 0) return key;
  }
  return -1;
}

// Handled keys are taken from the page: the arrows would scroll it otherwise.
EM_BOOL IsTaken(int key) { return key >= 0 ? EM_TRUE : EM_FALSE; }

}  // namespace

WebKeyboard::WebKeyboard() : keys_(kGameKeys) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, OnKeyDown);
  emscripten_set_keyup_callback(window, this, EM_TRUE, OnKeyUp);
  // Only the window's own focus changes: blur does not bubble, so no capture.
  emscripten_set_blur_callback(window, this, EM_FALSE, OnFocusChange);
  emscripten_set_focus_callback(window, this, EM_FALSE, OnFocusChange);
  PageControls::Attach(keys_, std::string_view(kLetters, kGameKeys));
  PublishHeld();
}

WebKeyboard::~WebKeyboard() {
  PageControls::Detach();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(window, nullptr, EM_FALSE, nullptr);
}

Keys WebKeyboard::TakePressedArrows() {
  Keys keys;
  keys.up = keys_.TakePressCount(kUp) != 0;
  keys.down = keys_.TakePressCount(kDown) != 0;
  keys.left = keys_.TakePressCount(kLeft) != 0;
  keys.right = keys_.TakePressCount(kRight) != 0;
  return keys;
}

bool WebKeyboard::IsEscapeHeld() const { return keys_.IsHeld(kEscape); }

void WebKeyboard::PublishHeld() const {
  std::string held(kGameKeys, '.');
  for (int key = 0; key < kGameKeys; ++key) {
    if (keys_.IsHeld(key)) held[key] = kLetters[key];
  }
  Page::Publish("held", held);
}

EM_BOOL WebKeyboard::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  const int key = GameKeyOf(*event);
  keyboard->keys_.KeyDown(key, event->repeat != 0);
  keyboard->PublishHeld();
  return IsTaken(key);
}

EM_BOOL WebKeyboard::OnKeyUp(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  const int key = GameKeyOf(*event);
  keyboard->keys_.KeyUp(key);
  keyboard->PublishHeld();
  return IsTaken(key);
}

EM_BOOL WebKeyboard::OnFocusChange(int, const EmscriptenFocusEvent*, void* self) {
  auto* keyboard = static_cast<WebKeyboard*>(self);
  keyboard->keys_.ForgetKeys();
  keyboard->PublishHeld();
  return EM_FALSE;
}

}  // namespace scamper
