#pragma once
// The software canvas on an SDL surface, such as the window's: it paints the
// surface's pixels straight when they are 32 bits with red, green and blue in
// an order it paints, and otherwise paints an RGBA picture of its own that
// Finish converts into the surface. Either way the surface gets exactly the
// pixels of the software render, in its own format.

#include <SDL.h>

#include <memory>

#include "render/software_canvas.hpp"

namespace scamper {

class SurfaceCanvas {
 public:
  // Paints `surface`, which must outlive this and need no locking. Without a
  // surface (null) it paints an 800 x 600 picture that goes nowhere.
  explicit SurfaceCanvas(SDL_Surface* surface);

  SDL_Surface* surface() const { return surface_; }
  Canvas& canvas() { return canvas_; }
  // Puts the painted frame into the surface (a no-op when painted there straight).
  void Finish();

 private:
  SDL_Surface* surface_;
  bool straight_;  // the canvas paints the surface's pixels
  SoftwareCanvas canvas_;
};

}  // namespace scamper
