#pragma once
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "framework/Enums.h"

// An enemy building: an actor without movement, mana or factory that runs its own tree loop while
// the unit manager lets it (inside the active area, battle not paused).
class IBuildingViewModel : public virtual IActorViewModel {
 public:
  virtual ::BuildingType BuildingType() const = 0;
  // Stops a running loop first, so one building never runs two.
  virtual void ExecuteBt() = 0;
  // Nothing when no loop runs.
  virtual void StopBt() = 0;
};

// The view of a building; it tells building views from unit views.
class IBuildingView : public IActorView {};
