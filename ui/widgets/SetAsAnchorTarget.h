#pragma once
#include "engine/core/Component.h"
#include "engine/ui/AnchorOverride.h"
#include "engine/ui/RectTransform.h"

// Points an anchor override at a rect chosen at run time.
class SetAsAnchorTarget : public engine::Behaviour {
 public:
  // Makes target the reference of the first anchor of the override's current anchor set; nothing when
  // that set has no anchor.
  void SetTarget(engine::RectTransform* target);

  // Set on the scene object.
  engine::Ref<engine::AnchorOverride> affectedObject;
};
