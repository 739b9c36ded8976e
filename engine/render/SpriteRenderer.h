/*
 * Holds what a sprite renderer adds to Renderer: the sprite, its tint and two flips, which the
 * setters change and Draw reads on each call.
 */
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its transform: position, z rotation and scale (negative scale mirrors).
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  Bounds bounds() const override;
  void Draw(Graphics2D& g, const Camera& camera) override;

 private:
  // May be null: bounds() is then empty and Draw does nothing.
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  // Combined with the sign of the transform's scale, so it is not the final mirroring.
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
