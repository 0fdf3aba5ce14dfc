// floor_frame SHEET.png CELLS [MODE]: the floor the game's frame cost is held
// against. A minimal SDL program that opens an 800 x 600 window like the
// game's, and at 50 Hz clears it and draws CELLS 8 x 8 cells of the sheet at
// 4x, alpha-blended, in rows of 25 across the window, then shows the frame.
// It does nothing else: no world, no text, no keys but Escape.
//
// MODE is how SDL draws the cells, so the cheapest can be taken as the floor:
//   prescaled   the sheet scaled 4x once, then SDL_BlitSurface of 32 x 32 cells onto
//               the window's surface: the cheapest (default)
//   surface     SDL_BlitScaled of each 8 x 8 cell onto the window's surface
//   renderer    SDL's software 2D renderer, SDL_RenderCopy of each cell

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "platform/tick_timer.hpp"
#include "render/png_io.hpp"

namespace scamper {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kScale = 4;
constexpr int kCell = 8;
constexpr int kAcross = kWidth / (kCell * kScale);
constexpr int kDown = kHeight / (kCell * kScale) + 1;
constexpr int kTicksPerSecond = 50;

enum class Mode { surface, prescaled, renderer };

int Fail(const std::string& message) {
  std::fprintf(stderr, "floor_frame: %s %s\n", message.c_str(), SDL_GetError());
  return 1;
}

// Where the i-th cell of a frame goes, in window pixels.
SDL_Rect Place(int i) {
  const int slot = i % (kAcross * kDown);
  return {slot % kAcross * kCell * kScale, slot / kAcross * kCell * kScale, kCell * kScale,
          kCell * kScale};
}

// The i-th cell of the sheet, cells counted row by row.
SDL_Rect CellOf(const SDL_Surface* sheet, int i, int size) {
  const int across = sheet->w / size;
  const int cells = across * (sheet->h / size);
  const int cell = i % cells;
  return {cell % across * size, cell / across * size, size, size};
}

// Escape held or the window closed.
bool WantsToLeave() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) return true;
  }
  return false;
}

void WaitForTick(TickTimer& timer) {
  WaitForNextTick(timer, [](TickTimer::Clock::duration limit) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(limit).count();
    SDL_WaitEventTimeout(nullptr, ms < 1 ? 1 : static_cast<int>(ms));
  });
}

int RunOnSurface(SDL_Window* window, SDL_Surface* sheet, int cells, Mode mode) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) return Fail("no window surface:");
  SDL_Surface* source = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
  if (source == nullptr) return Fail("cannot convert the sheet:");
  int size = kCell;
  if (mode == Mode::prescaled) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, source->w * kScale, source->h * kScale,
                                                         32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(source, nullptr, scaled, nullptr);
    SDL_FreeSurface(source);
    source = scaled;
    size = kCell * kScale;
  }
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  TickTimer timer(kTicksPerSecond);
  while (!WantsToLeave()) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (int i = 0; i < cells; ++i) {
      SDL_Rect from = CellOf(source, i, size);
      SDL_Rect to = Place(i);
      if (mode == Mode::prescaled)
        SDL_BlitSurface(source, &from, screen, &to);
      else
        SDL_BlitScaled(source, &from, screen, &to);
    }
    SDL_UpdateWindowSurface(window);
    WaitForTick(timer);
  }
  SDL_FreeSurface(source);
  return 0;
}

int RunOnRenderer(SDL_Window* window, SDL_Surface* sheet, int cells) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return Fail("no software renderer:");
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheet);
  if (texture == nullptr) return Fail("no texture:");
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  TickTimer timer(kTicksPerSecond);
  while (!WantsToLeave()) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < cells; ++i) {
      const SDL_Rect from = CellOf(sheet, i, kCell);
      const SDL_Rect to = Place(i);
      SDL_RenderCopy(renderer, texture, &from, &to);
    }
    SDL_RenderPresent(renderer);
    WaitForTick(timer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  return 0;
}

int Main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: floor_frame SHEET.png CELLS [prescaled|surface|renderer]\n");
    return 2;
  }
  const int cells = std::atoi(argv[2]);
  const std::string modeName = argc == 4 ? argv[3] : "prescaled";
  Mode mode = Mode::prescaled;
  if (modeName == "surface")
    mode = Mode::surface;
  else if (modeName == "renderer")
    mode = Mode::renderer;
  else if (modeName != "prescaled")
    return Fail("unknown mode " + modeName);

  auto loaded = LoadPng(argv[1]);
  if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error);
  Image& image = std::get<Image>(loaded);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormatFrom(
      image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);

  // The window's surface stays in memory, never a GPU texture behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL's video:");
  SDL_Window* window = SDL_CreateWindow("floor_frame", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  if (window == nullptr) return Fail("cannot open the window:");
  const int status = mode == Mode::renderer ? RunOnRenderer(window, sheet, cells)
                                            : RunOnSurface(window, sheet, cells, mode);
  SDL_FreeSurface(sheet);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace
}  // namespace scamper

int main(int argc, char** argv) { return scamper::Main(argc, argv); }
