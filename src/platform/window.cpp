#include "platform/window.hpp"

#include <chrono>
#include <cstdint>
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

void AskForPlainDoubleBuffer() {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

void ChooseOpenGlRenderer() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // Naming a render driver turns SDL's batching off unless it is asked for again.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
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
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    return "scamper: no display to open the window on";
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::Open(const WindowSettings& settings) {
  if (auto failure = StartVideo()) return *failure;
  AskForPlainDoubleBuffer();
  ChooseOpenGlRenderer();
  SDL_Window* window =
      SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, SDL_WINDOW_OPENGL);
  if (window == nullptr) {
    std::string message = SdlFailure("cannot open the window");
    SDL_Quit();
    return message;
  }
  if (settings.icon != nullptr) ShowIcon(window, *settings.icon);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) {
    std::string message = SdlFailure("cannot draw in the window with OpenGL");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return message;
  }
  return std::unique_ptr<Window>(new Window(window, renderer, settings));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, const WindowSettings& settings)
    : window_(window),
      renderer_(renderer),
      canvas_(std::make_unique<GpuCanvas>(renderer, settings.width, settings.height)) {}

Window::~Window() {
  canvas_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int Window::TakePressCount(SDL_Scancode key) {
  ProcessEvents();
  return keyboard_.TakePressCount(key);
}

bool Window::IsHeld(SDL_Scancode key) {
  ProcessEvents();
  return keyboard_.IsHeld(key);
}

bool Window::TakeCloseRequest() {
  ProcessEvents();
  return keyboard_.TakeCloseRequest();
}

void Window::Present() { SDL_RenderPresent(renderer_); }

void Window::WaitForTick(TickTimer& timer) {
  WaitForNextTick(timer, [this](TickTimer::Clock::duration limit) { WaitForEvents(limit); });
}

void Window::ProcessEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    keyboard_.Handle(event);
  }
}

void Window::WaitForEvents(TickTimer::Clock::duration limit) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, TimeoutMilliseconds(limit)) != 0) {
    keyboard_.Handle(event);
  }
}

}  // namespace scamper
