#pragma once
#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"

// A map trigger that advances the tutorial by one step when the squad reaches it, then removes
// itself. Injected with the planet's scope when the map's objects are.
class TutorialStepEventTrigger : public engine::Behaviour, public engine::IInjectable {
 public:
  void Inject(engine::IObjectResolver& resolver) override;
  void EventAction();

 private:
  // The planet scope's resolver; empty once that scope is disposed (a trigger reached afterwards
  // only removes itself).
  engine::ResolverRef _container;
};
