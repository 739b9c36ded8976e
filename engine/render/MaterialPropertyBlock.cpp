#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color::clear();
}

}  // namespace engine
