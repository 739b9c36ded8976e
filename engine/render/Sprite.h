#pragma once
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture drawn as a quad in the world. `rect` is in texture pixels with (0, 0) at the
// top-left; `pivot` is normalised with (0, 0) at the bottom-left of the region, (0.5, 0.5) its centre.
class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f);
  // A sprite of a whole texture.
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
