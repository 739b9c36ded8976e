#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

// A corner of a triangle: device pixels (origin top-left, y down), colour, texture coordinates (0..1).
struct Vertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};

// Where frames are drawn. Coordinates are device pixels with the origin at the top-left, y down.
// Implementations: SdlRenderDevice (a window, or an offscreen software surface) and NullRenderDevice.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual const char* name() const = 0;
  virtual Vector2Int size() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;
  // The region `src` (texture pixels) drawn into `dst`, rotated clockwise by `angleDegrees` about
  // `pivot` (relative to dst's top-left), mirrored inside dst by the flips, multiplied by `tint`.
  virtual void DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Vector2 pivot,
                           float angleDegrees, bool flipX, bool flipY, Color tint, BlendMode blend) = 0;
  // Indexed triangles, textured when `texture` is not null.
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) = 0;
  // Limits drawing to a rectangle (null: the whole target).
  virtual void SetClip(const Rect* clip) = 0;
  // A copy of what was drawn last (null when the device keeps no pixels).
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  // Draw calls since the frame began (for benchmarks and tests).
  int drawCalls() const { return drawCalls_; }

 protected:
  int drawCalls_ = 0;
};

}  // namespace engine
