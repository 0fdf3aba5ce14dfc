#pragma once
// The page's keyboard: the browser's key events on the window, turned into the
// game's keys by the page's device table and fed to the session's key state, and
// the window's focus changes, which forget every key. The game's keys are kept from
// the page (the arrows would scroll it).

#include <emscripten/html5.h>

#include "platform/key_state.hpp"

namespace scamper {

class WebKeyboard {
 public:
  // Starts feeding `keys`, which must outlive this, from the page's events; stops
  // when destroyed.
  explicit WebKeyboard(KeyState& keys);
  ~WebKeyboard();
  WebKeyboard(const WebKeyboard&) = delete;
  WebKeyboard& operator=(const WebKeyboard&) = delete;

 private:
  // Publishes the held keys as window.scamper.held, the letters of "UDLRE" or '.'
  // for each game key, as soon as they change: what the page's tests look at.
  void PublishHeld() const;

  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnKeyUp(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnFocusChange(int type, const EmscriptenFocusEvent* event, void* self);

  KeyState& keys_;
};

}  // namespace scamper
