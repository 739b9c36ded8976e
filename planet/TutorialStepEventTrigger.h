#pragma once
#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"

// A map trigger that advances the tutorial by one step when the squad reaches it, then removes
// itself. Injected with the planet's scope when the map's objects are.
class TutorialStepEventTrigger : public engine::Behaviour, public engine::IInjectable {
 public:
  void Inject(engine::IObjectResolver& resolver) override { _container = &resolver; }
  void EventAction();

 private:
  // The planet scope's resolver; the map (and this trigger) go before that scope does.
  engine::IObjectResolver* _container = nullptr;
};
