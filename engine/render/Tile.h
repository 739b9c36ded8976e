#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// What a tile map cell shows: a sprite and a colour. Shared by every cell that uses it.
struct Tile {
  std::string name;
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
};

}  // namespace engine
