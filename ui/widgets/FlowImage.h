#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Sprite;
}

// A small icon that flies across the overlay canvas to a target and then gives itself back to the UI
// pool ("FlowImage"). Positions are world positions of the overlay, which are screen pixels. Each move
// counts game time, so icons hold still while the time scale is 0, and ends with the showing that
// started it: an icon gathered by the pools midway stops where it is and is left to its next owner.
class FlowImage : public engine::Behaviour {
 public:
  // Within this squared distance (5 units) an icon has arrived.
  static constexpr float kArriveSqrDistance = 25.0f;

  void SetIcon(std::shared_ptr<engine::Sprite> icon);

  // Covers clamp(speed × frame time) of the remaining way each frame, following the target.
  engine::Task<> Move(engine::Ref<engine::RectTransform> targetRect, float speed);
  // A quadratic Bezier flight to where the target was at the start, bowed by controlHeight toward
  // larger y.
  engine::Task<> MoveCurve(engine::Ref<engine::RectTransform> targetRect, float speed, float controlHeight);
  // Eases out to a random point spreadRadius away, rests 0.1 s, then eases in to the target 1.5 times
  // faster.
  engine::Task<> MoveSpread(engine::Ref<engine::RectTransform> targetRect, float speed, float spreadRadius);

  // Set by the template.
  engine::Ref<engine::Image> _iconImg;

 private:
  void ReturnToPool();
};

// A marker component of the icon art; it carries no behaviour.
class FlowImg : public engine::Behaviour {};
