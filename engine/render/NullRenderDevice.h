#pragma once
#include "engine/render/RenderDevice.h"

namespace engine {

// Draws nothing and keeps no pixels; counts draw calls. The default device of a headless engine
// when no offscreen surface was asked for.
class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(Vector2Int size = {540, 960}) : size_(size) {}
  const char* name() const override { return "null"; }
  Vector2Int size() const override { return size_; }
  void SetSize(Vector2Int size) { size_ = size; }
  void BeginFrame(Color) override { drawCalls_ = 0; }
  void EndFrame() override {}
  void DrawTexture(const Texture&, const Rect&, const Rect&, Vector2, float, bool, bool, Color,
                   BlendMode) override {
    ++drawCalls_;
  }
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override { ++drawCalls_; }
  void SetClip(const Rect*) override {}
  std::shared_ptr<Texture> ReadPixels() override { return nullptr; }

 private:
  Vector2Int size_;
};

}  // namespace engine
