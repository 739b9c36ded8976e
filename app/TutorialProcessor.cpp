/*
 * Restarts the tutorial's step count; its routine finishes without waiting.
 */
#include "app/TutorialProcessor.h"

engine::Task<> TutorialProcessor::Process() {
  co_return;
}

void TutorialProcessor::Reset() {
  _currentStep = 0;
  Process().Forget();
}
