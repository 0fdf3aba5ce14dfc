#pragma once
// The page's own controls beside its keyboard: the gamepads and the touch
// screen's arrow buttons, run by the page's scripts (game-keys.js, gamepads.js,
// touch-arrows.js). They fill the same key state as the keyboard, through the
// functions this file exports, so the game sees their presses as key presses.
// The script holds the key state from Attach to Detach; a Detach means the game
// has stopped, and the page then offers to play again.

#include <string_view>

#include "platform/key_state.hpp"

namespace scamper::PageControls {

// Lets the page's script press and release `keys`; `letters` names the keys in
// their numbering, one letter each ("UDLRE": the arrows, then Escape).
void Attach(KeyState& keys, std::string_view letters);

// Takes the key state back: the script feeds nothing more to it.
void Detach();

// Lets the script poll its devices, at the top of a pass as the keyboard's
// events have been processed by then.
void Poll();

}  // namespace scamper::PageControls
