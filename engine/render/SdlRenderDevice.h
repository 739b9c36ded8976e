#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// SDL2's 2D renderer, drawing into a window or into an offscreen surface with the software renderer.
// The offscreen form needs no video subsystem and gives the same pixels on every machine, which is
// what screenshots and golden images rely on.
class SdlRenderDevice final : public RenderDevice {
 public:
  // Null and `error` when the surface or renderer cannot be made.
  static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height,
                                                          std::string* error = nullptr);
  // A renderer for `window` (not owned): accelerated when available and `preferAccelerated`, else software.
  static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool preferAccelerated,
                                                          std::string* error = nullptr);
  ~SdlRenderDevice() override;

  const char* name() const override { return rendererName_.c_str(); }
  Vector2Int size() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Vector2 pivot,
                   float angleDegrees, bool flipX, bool flipY, Color tint, BlendMode blend) override;
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount, BlendMode blend) override;
  void SetClip(const Rect* clip) override;
  std::shared_ptr<Texture> ReadPixels() override;
  // Offscreen only: a new surface size (the window form follows its window).
  bool Resize(int width, int height);
  bool offscreen() const { return surface_ != nullptr; }
  // A window's back buffer is undefined once presented: with this set, every frame is copied just
  // before it is presented, and ReadPixels returns that copy (for screenshots of a windowed run).
  void SetKeepFrameCopy(bool keep) { keepFrameCopy_ = keep; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
  SDL_Texture* Upload(const Texture& texture);
  std::shared_ptr<Texture> ReadBack();
  void DropTextures();

  struct Uploaded {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
  };
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // offscreen target, owned; null for a window
  std::string rendererName_;
  std::unordered_map<uint64_t, Uploaded> textures_;
  std::vector<unsigned char> scratch_;  // SDL vertices for DrawGeometry
  uint64_t frames_ = 0;
  bool keepFrameCopy_ = false;
  std::shared_ptr<Texture> frameCopy_;
};

}  // namespace engine
