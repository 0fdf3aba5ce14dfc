#pragma once
// The window's Canvas: draws through SDL's OpenGL renderer at the window's own
// resolution, so fractional logical positions keep their fraction on screen.

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "render/canvas.hpp"
#include "render/image.hpp"
#include "render/sheet.hpp"

namespace scamper {

class GpuCanvas final : public Canvas {
 public:
  // Draws on `renderer`, whose target is targetW x targetH window pixels.
  GpuCanvas(SDL_Renderer* renderer, int targetW, int targetH);
  ~GpuCanvas() override;
  GpuCanvas(const GpuCanvas&) = delete;
  GpuCanvas& operator=(const GpuCanvas&) = delete;

  void SetCanvasSize(int w, int h) override;
  void SetAlphaBlending() override;
  void Clear() override;
  void SetOrigin(float x, float y) override;
  void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
  void FillRect(float x, float y, float w, float h) override;
  void DrawCell(const Sheet& sheet, float x, float y, int frame) override;
  void DrawText(std::string_view text, float x, float y) override;

 private:
  // A texture keeps its image alive so that no other image can take over its address.
  struct CachedTexture {
    std::shared_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
  };

  SDL_Texture* TextureOf(const std::shared_ptr<const Image>& image);
  SDL_FRect ToTarget(float x, float y, float w, float h) const;
  void Copy(SDL_Texture* texture, const SDL_Rect& source, float x, float y);

  SDL_Renderer* renderer_;
  int targetW_;
  int targetH_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  SDL_Color color_{255, 255, 255, 255};
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  Sheet font_;  // the built-in font as a sheet of 8x16 cells
  std::unordered_map<const Image*, CachedTexture> textures_;
};

}  // namespace scamper
