#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// Draws every renderer below its object as one unit at the group's layer and order; inside, the
// renderers keep their own layers and orders. With nested groups the outermost one places the unit.
class SortingGroup : public Behaviour {
 public:
  int sortingLayerID() const { return sortingLayerId_; }
  void SetSortingLayerID(int id) { sortingLayerId_ = id; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  // Kept by the render system's sorting pass: whether the last pass counted it as enabled, and its
  // rank among the enabled groups then.
  bool counted_ = false;
  uint32_t rank_ = 0;
};

}  // namespace engine
