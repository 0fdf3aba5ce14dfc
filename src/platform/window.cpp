#include "platform/window.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace scamper {
namespace {

// Video drivers that SDL falls back to when it finds no display: they draw
// into memory that nobody ever sees.
bool IsInvisibleDriver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

std::string SdlFailure(const char* what) {
  return std::string("scamper: ") + what + ": " + SDL_GetError();
}

// Whole milliseconds to wait for events, rounded up so the wait does not end just before the tick.
int TimeoutMilliseconds(TickTimer::Clock::duration limit) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(limit).count();
  return ms < 1 ? 1 : static_cast<int>(ms);
}

// SDL copies the pixels into the window's icon, so the surface only lives for the call.
void ShowIcon(SDL_Window* window, const Image& icon) {
  // SDL takes a non-const pointer but only reads from a surface it did not allocate.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;  // the window works the same without its icon
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Starts SDL's video on a real display; the message says why not.
std::optional<std::string> StartVideo() {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return SdlFailure("cannot start SDL's video");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsInvisibleDriver(driver)) {
    SDL_Quit();
    return "scamper: no display to open the window on";
  }
  // On X11 the window's surface is shared memory that the display reads, and the
  // canvas paints it; SDL would otherwise put an OpenGL texture behind it, which
  // loads OpenGL and copies every frame once more. Drivers without a surface of
  // their own keep the texture.
  if (std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The keyboard plays the whole game; without gamepads the game goes on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "scamper: no gamepads: %s\n", SDL_GetError());
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::Open(const WindowSettings& settings) {
  if (auto failure = StartVideo()) return *failure;
  SDL_Window* window = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height, 0);
  if (window == nullptr) {
    std::string message = SdlFailure("cannot open the window");
    SDL_Quit();
    return message;
  }
  if (settings.icon != nullptr) ShowIcon(window, *settings.icon);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    std::string message = SdlFailure("cannot draw in the window");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return message;
  }
  return std::unique_ptr<Window>(new Window(window, surface));
}

Window::Window(SDL_Window* window, SDL_Surface* surface)
    : window_(window),
      frame_(std::make_unique<SurfaceCanvas>(surface)),
      gamepads_(std::make_unique<Gamepads>()) {}

Window::~Window() {
  gamepads_.reset();
  frame_.reset();  // it paints the window's surface
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

Canvas& Window::canvas() {
  // SDL makes a new surface when the window's size changes and frees the old
  // one in this very call, so the canvas moves on at once (to a picture of its
  // own while SDL has no surface to give).
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != frame_->surface()) frame_ = std::make_unique<SurfaceCanvas>(surface);
  return frame_->canvas();
}

bool Window::TakeCloseRequest() { return keyboard_.TakeCloseRequest(); }

void Window::Present() {
  frame_->Finish();
  SDL_UpdateWindowSurface(window_);
}

void Window::WaitForTick(TickTimer& timer, KeyState& keys) {
  WaitForNextTick(timer,
                  [this, &keys](TickTimer::Clock::duration limit) { WaitForEvents(limit, keys); });
}

void Window::TakeEvents(KeyState& keys) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, keys);
  gamepads_->Tick(SDL_GetTicks(), keys);
}

void Window::Handle(const SDL_Event& event, KeyState& keys) {
  keyboard_.Handle(event, keys);
  gamepads_->Handle(event, keys);
}

void Window::WaitForEvents(TickTimer::Clock::duration limit, KeyState& keys) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, TimeoutMilliseconds(limit)) != 0) Handle(event, keys);
}

}  // namespace scamper
