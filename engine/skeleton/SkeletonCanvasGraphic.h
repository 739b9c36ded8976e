#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonComponent;

// Draws the skeleton component of its object inside the interface: in the canvas's order, under the
// canvas groups' alpha, with the object's rect as the area a press hits. While it is enabled the
// skeleton is not drawn again in the world.
class SkeletonCanvasGraphic : public Graphic {
 public:
  void Draw(const UIDrawContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SkeletonComponent* Skeleton() const;
};

}  // namespace engine
