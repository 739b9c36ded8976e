/*
 * Resolves a shader property from the renderer's block first and the material's own values second,
 * and hands out one process-wide default material built on first use.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
  // Phase 0 leaves the sprite's pixels unchanged until it is raised.
  if (shader_ == "Sprites/Fill") {
    properties_.SetFloat("_FillPhase", 0.0f);
    properties_.SetColor("_FillColor", Color::white());
  }
}

std::shared_ptr<Material> Material::Copy(const Material& source) {
  return std::make_shared<Material>(source);
}

float Material::ResolveFloat(std::string_view name, const MaterialPropertyBlock* block) const {
  // Presence is tested first because the block's getter returns 0 for a missing name; a stored
  // override of 0 still wins.
  if (block && block->HasFloat(name)) return block->GetFloat(name);
  return properties_.GetFloat(name);
}

Color Material::ResolveColor(std::string_view name, const MaterialPropertyBlock* block) const {
  if (block && block->HasColor(name)) return block->GetColor(name);
  return properties_.GetColor(name);
}

const std::shared_ptr<Material>& Material::Default() {
  static const auto material = std::make_shared<Material>("Sprites-Default");
  return material;
}

}  // namespace engine
