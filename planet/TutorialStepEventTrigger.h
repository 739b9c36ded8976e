#pragma once
#include "planet/EventTriggers.h"

// A map trigger that advances the tutorial by one step when the squad reaches it, then removes
// itself, looping or not; outside the tutorial (no step counter in the planet's scope) it only removes
// itself.
class TutorialStepEventTrigger : public BaseEventTrigger {
 public:
  void EventAction() override;
};
