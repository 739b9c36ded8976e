/*
 * Draws the object's skeleton through a canvas instead of the world: enabling and disabling the
 * graphic switches the component's drawn-by-canvas flag, and Draw hands the component a mapping
 * from world points to device pixels. The component is looked up on each use rather than kept, so
 * no pointer to it can go stale here.
 */
#include "engine/skeleton/SkeletonCanvasGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Canvas.h"

namespace engine {

SkeletonComponent* SkeletonCanvasGraphic::Skeleton() const {
  return gameObject().GetComponent<SkeletonComponent>();
}

void SkeletonCanvasGraphic::OnEnable() {
  Graphic::OnEnable();
  if (SkeletonComponent* skeleton = Skeleton()) skeleton->SetDrawnByCanvas(true);
}

void SkeletonCanvasGraphic::OnDisable() {
  if (SkeletonComponent* skeleton = Skeleton()) skeleton->SetDrawnByCanvas(false);
  Graphic::OnDisable();
}

void SkeletonCanvasGraphic::Draw(const UIDrawContext& context) {
  SkeletonComponent* skeleton = Skeleton();
  if (skeleton == nullptr || context.canvas == nullptr || !skeleton->isActiveAndEnabled()) return;
  // Keeps the world draw off even for a skeleton added after this graphic was enabled.
  skeleton->SetDrawnByCanvas(true);
  const Canvas& canvas = *context.canvas;
  const auto toDevice = [&canvas](Vector2 world) {
    Vector2 device;
    canvas.WorldToDevice(Vector3(world.x, world.y, 0), device);
    return device;
  };
  // The scale is measured by mapping two points one world unit apart: if they land 50 pixels
  // apart, a radius of 0.2 is drawn as 10 pixels.
  const Vector3 origin = transform().TransformPoint(Vector3(0, 0, 0));
  const Vector2 a = toDevice({origin.x, origin.y});
  const Vector2 b = toDevice({origin.x + 1, origin.y});
  const float pixelsPerWorldUnit = (b - a).magnitude();
  skeleton->DrawShapes(*context.graphics, toDevice, pixelsPerWorldUnit, context.alpha * color().a);
}

}  // namespace engine
