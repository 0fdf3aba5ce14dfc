/*
 * Draws in logical coordinates, which ToTarget shifts by the origin and scales to window pixels.
 * Colour, blend mode, origin and scale are state that later draws use. Cells and text end up in
 * Copy, with one texture per image made on first use and kept until the canvas goes. The renderer
 * is borrowed and must outlive the canvas, whose textures belong to it.
 */
#include "platform/gpu_canvas.hpp"

#include "render/font.hpp"

namespace scamper {

GpuCanvas::GpuCanvas(SDL_Renderer* renderer, int targetW, int targetH)
    : renderer_(renderer), targetW_(targetW), targetH_(targetH), font_(MakeFontSheet()) {
  SetCanvasSize(targetW, targetH);
  SDL_SetRenderDrawBlendMode(renderer_, blend_);
  SDL_SetRenderDrawColor(renderer_, color_.r, color_.g, color_.b, color_.a);
}

GpuCanvas::~GpuCanvas() {
  for (auto& [image, cached] : textures_) {
    SDL_DestroyTexture(cached.texture);
  }
}

void GpuCanvas::SetCanvasSize(int w, int h) {
  // A 320 wide canvas on a 640 pixel target gives a scale of 2. Both sizes must be above zero; the
  // axes scale separately, so a different aspect ratio stretches the picture.
  scaleX_ = static_cast<float>(targetW_) / static_cast<float>(w);
  scaleY_ = static_cast<float>(targetH_) / static_cast<float>(h);
}

void GpuCanvas::SetAlphaBlending() {
  blend_ = SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer_, blend_);
}

void GpuCanvas::Clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // SDL clears with the draw colour, so the current colour is put back for the fills that follow.
  SDL_SetRenderDrawColor(renderer_, color_.r, color_.g, color_.b, color_.a);
}

void GpuCanvas::SetOrigin(float x, float y) {
  originX_ = x;
  originY_ = y;
}

void GpuCanvas::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  color_ = {r, g, b, 255};
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
}

void GpuCanvas::FillRect(float x, float y, float w, float h) {
  const SDL_FRect rect = ToTarget(x, y, w, h);
  SDL_RenderFillRectF(renderer_, &rect);
}

void GpuCanvas::DrawCell(const Sheet& sheet, float x, float y, int frame) {
  if (frame < 0 || frame >= sheet.cell_count()) return;
  const SDL_Rect cell{sheet.CellLeft(frame), sheet.CellTop(frame), sheet.cell_width(),
                      sheet.cell_height()};
  Copy(TextureOf(sheet.shared_image()), cell, x, y);
}

void GpuCanvas::DrawText(std::string_view text, float x, float y) {
  DrawTextInCells(*this, font_, text, x, y);
}

SDL_Texture* GpuCanvas::TextureOf(const std::shared_ptr<const Image>& image) {
  auto found = textures_.find(image.get());
  if (found != textures_.end()) {
    return found->second.texture;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  // A failed creation is cached as null too: it is not tried again at each draw, and Copy skips
  // it.
  if (texture != nullptr) {
    // The last argument is the length of a row in bytes, at four bytes per pixel.
    SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  textures_.emplace(image.get(), CachedTexture{image, texture});
  return texture;
}

SDL_FRect GpuCanvas::ToTarget(float x, float y, float w, float h) const {
  // The origin is in logical units, so it is added before scaling: origin 10, x 5.5 and scale 2
  // give 31.
  return {(originX_ + x) * scaleX_, (originY_ + y) * scaleY_, w * scaleX_, h * scaleY_};
}

void GpuCanvas::Copy(SDL_Texture* texture, const SDL_Rect& source, float x, float y) {
  if (texture == nullptr) {
    return;
  }
  // Blend mode and tint belong to the texture, not the renderer, so a cached one may still carry
  // those of an earlier draw. White leaves the image's colours as they are.
  SDL_SetTextureBlendMode(texture, blend_);
  SDL_SetTextureColorMod(texture, color_.r, color_.g, color_.b);
  const SDL_FRect target =
      ToTarget(x, y, static_cast<float>(source.w), static_cast<float>(source.h));
  SDL_RenderCopyF(renderer_, texture, &source, &target);
}

}  // namespace scamper
