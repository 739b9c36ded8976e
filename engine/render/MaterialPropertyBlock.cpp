/*
 * Turns a failed lookup into 0 or the clear colour, so only HasFloat and HasColor tell unset from
 * stored defaults.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const float* value = FindIn<float>(floats_, name);
  return value ? *value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const Color* value = FindIn<Color>(colors_, name);
  return value ? *value : Color::clear();
}

}  // namespace engine
