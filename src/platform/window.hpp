#pragma once
// The game's one window: SDL's video subsystem, the software canvas painting
// the window's surface, and the window's events and the gamepads' (plugged in
// whenever), which feed the game's keys. No
// GPU work and no OpenGL: the frame is painted in memory and handed to the display.

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/gamepads.hpp"
#include "platform/keyboard.hpp"
#include "platform/surface_canvas.hpp"
#include "platform/tick_timer.hpp"
#include "render/image.hpp"
#include "world/screen.hpp"

namespace scamper {

struct WindowSettings {
  const char* title = "scamper";
  int width = kWindowWidth;
  int height = kWindowHeight;
  const Image* icon = nullptr;  // shown by the desktop for the window; none when null
};

class Window {
 public:
  // Opens a centred, fixed-size window; the message says why it could not, for
  // instance that there is no display to show it on.
  static std::variant<std::unique_ptr<Window>, std::string> Open(const WindowSettings& settings);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes in the window events that are waiting; the game's keys go to `keys`.
  void TakeEvents(KeyState& keys);
  // Whether the window's close was asked for since the previous query; the query clears it.
  bool TakeCloseRequest();

  // The canvas of the next frame; it paints the window's current surface.
  Canvas& canvas();
  // Shows the frame at once, without waiting for the display's refresh.
  void Present();
  // Takes in window events until the timer's next tick (at once when one is pending).
  void WaitForTick(TickTimer& timer, KeyState& keys);

 private:
  Window(SDL_Window* window, SDL_Surface* surface);
  void WaitForEvents(TickTimer::Clock::duration limit, KeyState& keys);
  void Handle(const SDL_Event& event, KeyState& keys);

  SDL_Window* window_;
  std::unique_ptr<SurfaceCanvas> frame_;
  Keyboard keyboard_;
  std::unique_ptr<Gamepads> gamepads_;  // closed before SDL stops
};

}  // namespace scamper
