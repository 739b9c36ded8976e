/*
 * Draws textures and triangles through an SDL renderer that targets either a window or an owned
 * surface. BeginFrame resets the frame's state, the draw calls fetch their SDL textures from a
 * cache filled by Upload, and EndFrame presents and now and then prunes that cache. The cached
 * textures belong to the current renderer, so they are dropped before it is destroyed. Whether
 * surface_ is null decides between the window and offscreen behaviour.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <cstring>

namespace engine {
namespace {
SDL_BlendMode ToSdl(BlendMode b) {
  return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
// Goes through Color32 so that tints are converted to bytes by the same rule as other colours.
uint8_t ToByte(float v) {
  return Color32(Color(v, 0, 0, 0)).r;
}
}  // namespace

// Takes ownership of both pointers; the destructor releases them.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "sdl";
  if (surface_) rendererName_ += " (offscreen)";
}

SdlRenderDevice::~SdlRenderDevice() {
  // Order matters: SDL_DestroyRenderer frees the renderer's textures itself, so destroying them
  // afterwards would use dead pointers. The surface goes last because the software renderer draws
  // into it.
  DropTextures();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height, std::string* error) {
  // Sizes below 1 are raised to 1, so a request for 0 by -5 makes a 1x1 surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
    // No device exists yet to own the surface, so it is freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool preferAccelerated,
                                                                  std::string* error) {
  SDL_Renderer* renderer = nullptr;
  if (preferAccelerated)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached both when acceleration was not wanted and when creating the accelerated renderer
  // failed.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
}

Vector2Int SdlRenderDevice::size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlRenderDevice::BeginFrame(Color clear) {
  drawCalls_ = 0;
  // A clip rectangle stays set on the renderer, so one left by the previous frame would cut off
  // this frame's drawing.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color32 c(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
  // Must come before the present, while the back buffer still holds the frame. An offscreen
  // surface keeps its pixels, so it needs no copy.
  if (keepFrameCopy_ && !surface_) frameCopy_ = ReadBack();
  SDL_RenderPresent(renderer_);
  // Uploads of textures nobody holds any more are dropped now and then, not on every frame.
  if (++frames_ % 120 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      // The entry holds only a weak reference, so expiry means that no owner of the Texture
      // remains. erase returns the next iterator, which is why only the other branch advances.
      if (it->second.owner.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlRenderDevice::DropTextures() {
  for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
  textures_.clear();
}

SDL_Texture* SdlRenderDevice::Upload(const Texture& texture) {
  // The first use of an id creates an empty entry, which then falls through to the upload. A
  // cached texture is reused only while its version matches; if version 3 was uploaded and the
  // texture is now at 4, the old upload is destroyed and replaced. A failed upload leaves null, so
  // the next draw tries again.
  auto& entry = textures_[texture.id()];
  if (entry.texture && entry.version == texture.version()) return entry.texture;
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
  entry.owner = texture.weak_from_this();
  entry.version = texture.version();
  return entry.texture;
}

void SdlRenderDevice::DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Vector2 pivot,
                                  float angleDegrees, bool flipX, bool flipY, Color tint, BlendMode blend) {
  SDL_Texture* t = Upload(texture);
  if (!t) return;
  SDL_SetTextureBlendMode(t, ToSdl(blend));
  // These settings stay on the cached SDL texture after the call, so each draw sets all of them
  // anew.
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  // The source is cut to whole texels (10.7 becomes 10), while the destination keeps its
  // fractions.
  const SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                   static_cast<int>(src.height)};
  const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
  // SDL measures the rotation centre from the destination's top-left corner, not from the
  // screen's, and turns clockwise for positive angles.
  const SDL_FPoint centre{pivot.x, pivot.y};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &s, &d, angleDegrees, &centre, static_cast<SDL_RendererFlip>(flip));
  ++drawCalls_;
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, BlendMode blend) {
  if (vertexCount <= 0) return;
  SDL_Texture* t = texture ? Upload(*texture) : nullptr;
  // A null texture means plain coloured triangles; a texture that failed to upload skips the draw
  // instead of appearing untextured.
  if (texture && !t) return;
  // The buffer is a member so that its capacity is reused from one call to the next.
  scratch_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
  auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    out[i].position = SDL_FPoint{v.position.x, v.position.y};
    out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
  }
  if (t) {
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    // Resets the tint that DrawTexture may have left on the same cached texture; here the colour
    // comes from the vertices alone.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  // Without indices the vertices are taken in order, three to a triangle, so 6 vertices give 2
  // triangles.
  SDL_RenderGeometry(renderer_, t, out, vertexCount, indices, indices ? indexCount : 0);
  ++drawCalls_;
}

void SdlRenderDevice::SetClip(const Rect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
                   static_cast<int>(clip->height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Texture> SdlRenderDevice::ReadPixels() {
  // Falls through to a direct read when no copy has been kept yet or the last copy failed.
  if (keepFrameCopy_ && !surface_ && frameCopy_) return frameCopy_;
  return ReadBack();
}

std::shared_ptr<Texture> SdlRenderDevice::ReadBack() {
  const Vector2Int s = size();
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!copy) return nullptr;
  SDL_RenderFlush(renderer_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  return Texture::FromSurface(copy, "frame");
}

bool SdlRenderDevice::Resize(int width, int height) {
  if (!surface_) return false;
  // The new surface and renderer are both made before anything old is released, so a failure
  // returns false and leaves the device working at its former size.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return false;
  }
  // Uploads cannot move to another renderer; clearing the cache makes the next draws upload again
  // to the new one.
  DropTextures();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  renderer_ = renderer;
  surface_ = surface;
  return true;
}

}  // namespace engine
