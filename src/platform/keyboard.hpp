#pragma once
// The desktop's devices: SDL's window events, with the keyboard's keys turned into
// the game's keys by its device table, and the window's close request.

#include <SDL.h>

#include <optional>

#include "platform/key_state.hpp"

namespace scamper {

// The game key of a keyboard key, if it is one of the game's.
std::optional<GameKey> GameKeyOf(SDL_Scancode key);

class Keyboard {
 public:
  // Takes one window event into account: the game's keys and the focus changes go to
  // `keys`; events that concern neither the keys nor closing are ignored.
  void Handle(const SDL_Event& event, KeyState& keys);

  // Whether the window's close was asked for since the previous query; the query clears it.
  bool TakeCloseRequest();

 private:
  bool closeRequested_ = false;
};

}  // namespace scamper
