#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A named set of sprites (usually regions of one texture), looked up by name.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // The first sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }

 private:
  std::string name_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
