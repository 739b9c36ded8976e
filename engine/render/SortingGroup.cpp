#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayer.h"

namespace engine {

std::string SortingGroup::sortingLayerName() const {
  return SortingLayer::IDToName(sortingLayerId_);
}
void SortingGroup::SetSortingLayerName(std::string_view name) {
  sortingLayerId_ = SortingLayer::NameToID(name);
}

}  // namespace engine
