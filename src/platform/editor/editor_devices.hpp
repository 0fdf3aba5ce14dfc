#pragma once
// The editor's device table on the desktop: SDL's mouse and keyboard events turned into
// the editor screen's input.

#include <SDL.h>

namespace scamper::editwin {

class EditorScreen;

// The editor's key of an SDL key, or kKeyNone.
int EditorKeyOf(SDL_Keycode key);

void Deliver(const SDL_Event& event, EditorScreen& screen);

}  // namespace scamper::editwin
