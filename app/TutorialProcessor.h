#pragma once
#include <cstdint>

#include "engine/task/Task.h"

// The battle scene's tutorial step counter: made by the battle scope while the tutorial is unfinished
// and owned by it. Map triggers and the escape button's highlight advance it.
class TutorialProcessor {
 public:
  // Started and not awaited; it completes at once.
  engine::Task<> Process();
  void NextStep() { ++_currentStep; }
  void Reset();
  bool IsEscapeStep() const { return _currentStep == 3; }
  bool IsFinished() const { return _currentStep > 3; }
  int32_t CurrentStep() const { return _currentStep; }
  void Dispose() {}

 private:
  int32_t _currentStep = 0;
};
