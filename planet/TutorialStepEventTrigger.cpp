/*
 * Looks up the tutorial when the trigger fires, moves it one step if present, and destroys the
 * trigger's whole object.
 */
#include "planet/TutorialStepEventTrigger.h"

#include "app/TutorialProcessor.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"

void TutorialStepEventTrigger::EventAction() {
  if (engine::IObjectResolver* const container = Container()) {
    if (TutorialProcessor* tutorial = container->TryResolve<TutorialProcessor>()) tutorial->NextStep();
  }
  engine::Object::Destroy(&gameObject());
}
