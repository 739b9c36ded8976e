/*
 * Finds a sprite by scanning the list in the order of adding.
 */
#include "engine/render/SpriteAtlas.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

}  // namespace engine
