#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// A skeleton in the game world: drawn in its sorting layer and order, with a fill tint that the
// renderer's property block sets (the elite glow: "_FillPhase" 0..1 towards "_FillColor").
class SkeletonAnimation : public SkeletonComponent {
 public:
  static constexpr const char* kFillPhase = "_FillPhase";
  static constexpr const char* kFillColor = "_FillColor";

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The renderer's property block values that this renderer reads.
  float fillPhase() const { return fill_.phase; }
  void SetFillPhase(float phase) { fill_.phase = phase; }
  Color fillColor() const { return fill_.color; }
  void SetFillColor(Color color) { fill_.color = color; }
  FillTint fill() const override { return fill_; }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  FillTint fill_;
};

}  // namespace engine
