/*
 * Stores a group's layer by id, translating names through SortingLayer, and registers the group
 * with the render system while it is enabled.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

std::string SortingGroup::sortingLayerName() const {
  return SortingLayer::IDToName(sortingLayerId_);
}
void SortingGroup::SetSortingLayerName(std::string_view name) {
  sortingLayerId_ = SortingLayer::NameToID(name);
}

void SortingGroup::OnEnable() {
  RenderSystem::Get().RegisterGroup(this);
}

void SortingGroup::OnDisable() {
  // Looks the service up without requiring it, so disabling does nothing when there is none.
  if (auto* rs = Engine::Current().FindService<RenderSystem>()) rs->UnregisterGroup(this);
}

}  // namespace engine
