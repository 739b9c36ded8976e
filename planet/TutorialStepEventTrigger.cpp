#include "planet/TutorialStepEventTrigger.h"

#include "app/TutorialProcessor.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"

void TutorialStepEventTrigger::EventAction() {
  if (_container) {
    if (TutorialProcessor* tutorial = _container->TryResolve<TutorialProcessor>()) tutorial->NextStep();
  }
  engine::Object::Destroy(&gameObject());
}
