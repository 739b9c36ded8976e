/*
 * Holds a renderer's sorting layer and material, and enters or leaves the render system as it is
 * enabled or disabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

std::string Renderer::sortingLayerName() const {
  return SortingLayer::IDToName(sortingLayerId_);
}
void Renderer::SetSortingLayerName(std::string_view name) {
  sortingLayerId_ = SortingLayer::NameToID(name);
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    // Copies once; later calls return the same instance until SetSharedMaterial clears
    // ownsMaterial_.
    material_ = Material::Copy(material_ ? *material_ : *Material::Default());
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  // Null selects the default material, so material_ is not left empty here.
  material_ = m ? std::move(m) : Material::Default();
  ownsMaterial_ = false;
}

void Renderer::OnEnable() {
  RenderSystem::Get().Register(this);
}

void Renderer::OnDisable() {
  if (auto* rs = Engine::Current().FindService<RenderSystem>()) rs->Unregister(this);
}

void Renderer::OnDestroy() {
  OnDisable();
}

}  // namespace engine
