/*
 * Builds sprites and makes sure each has a usable scale.
 */
#include "engine/render/Sprite.h"

namespace engine {

// A zero, negative or NaN pixelsPerUnit becomes 100, because size() divides by it.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
  // Tested first, since the next line reads the texture's size; that must happen before the
  // texture is moved.
  if (!texture) return nullptr;
  const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return std::make_shared<Sprite>(std::move(name), std::move(texture), whole, pivot, pixelsPerUnit);
}

}  // namespace engine
