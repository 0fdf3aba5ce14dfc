#pragma once
// The page's keyboard: the browser's key events on the window, counted as the
// desktop counts them (KeyState), and the window's focus changes, which forget
// every key. The arrow keys are kept from scrolling the page.

#include <emscripten/html5.h>

#include "control/keys.hpp"
#include "platform/key_state.hpp"

namespace scamper {

class WebKeyboard {
 public:
  // Starts listening to the page; stops when destroyed.
  WebKeyboard();
  ~WebKeyboard();
  WebKeyboard(const WebKeyboard&) = delete;
  WebKeyboard& operator=(const WebKeyboard&) = delete;

  // The arrow keys pressed since the previous query, queried in the order Up, Down, Left, Right.
  Keys TakePressedArrows();
  bool IsEscapeHeld() const;

 private:
  // Publishes the held keys as window.scamper.held, the letters of "UDLRE" or '.'
  // for each game key, as soon as they change: what the page's tests look at.
  void PublishHeld() const;

  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnKeyUp(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnFocusChange(int type, const EmscriptenFocusEvent* event, void* self);

  KeyState keys_;
};

}  // namespace scamper
