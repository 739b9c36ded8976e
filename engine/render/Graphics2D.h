#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Sprite;
class Material;
class MaterialPropertyBlock;

// The drawing API every module draws through (renderers, UI, skeletons). Coordinates are device pixels,
// origin top-left, y down; Camera::WorldToDevicePoint converts world points.
class Graphics2D {
 public:
  explicit Graphics2D(RenderDevice* device) : device_(device) {}

  RenderDevice& device() const { return *device_; }
  void SetDevice(RenderDevice* device);
  Vector2Int size() const { return device_->size(); }

  // A texture region into `dst`, rotated clockwise by `angleDegrees` about `pivot` (relative to dst).
  void DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Vector2 pivot = {},
                   float angleDegrees = 0.0f, bool flipX = false, bool flipY = false,
                   Color tint = Color::white(), BlendMode blend = BlendMode::Alpha);
  // A sprite with a material: the shader of the material decides how (see Material).
  void DrawSprite(const Sprite& sprite, const Rect& dst, Vector2 pivot, float angleDegrees, bool flipX,
                  bool flipY, Color tint, const Material* material = nullptr,
                  const MaterialPropertyBlock* block = nullptr);
  // A textured quad with arbitrary corners (top-left, top-right, bottom-right, bottom-left of `src`).
  void DrawQuad(const Texture& texture, const Rect& src, const Vector2 corners[4], Color tint,
                BlendMode blend = BlendMode::Alpha);
  // Indexed triangles (convex or not), textured when `texture` is set.
  void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha);
  void FillRect(const Rect& rect, Color color);
  // A convex polygon, as a triangle fan.
  void FillPolygon(const Vector2* points, int count, Color color, BlendMode blend = BlendMode::Alpha);
  void FillCircle(Vector2 centre, float radius, Color color, int segments = 0,
                  BlendMode blend = BlendMode::Alpha);
  // A line through the points with a width and colour interpolated from start to end.
  void DrawPolyline(const Vector2* points, int count, float startWidth, float endWidth, Color startColor,
                    Color endColor, bool loop = false);

  // Text on one line (or several, split at '\n'). `anchor` picks the point of the text's box placed
  // at `position`: (0, 0) its top-left, (0.5, 0.5) its centre.
  void DrawText(std::string_view utf8, Vector2 position, int pixelSize, Color color, Vector2 anchor = {0, 0},
                Font::Face face = Font::Face::Regular);
  Vector2 MeasureText(std::string_view utf8, int pixelSize, Font::Face face = Font::Face::Regular) const;

  void PushClip(const Rect& rect);
  void PopClip();

  // Called by the render system once per frame; drops text textures unused for a few seconds.
  void BeginFrame();
  size_t cachedTextCount() const { return text_.size(); }

 private:
  struct CachedText {
    std::shared_ptr<Texture> texture;
    uint64_t lastUsed = 0;
  };
  const std::shared_ptr<Texture>& TextTexture(std::string_view line, int pixelSize, Font::Face face);

  RenderDevice* device_;
  std::unordered_map<std::string, CachedText> text_;
  std::vector<Rect> clips_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  uint64_t frame_ = 0;
};

}  // namespace engine
