#pragma once
#include "actors/UnitFactory.h"

// The squad's factory, one per battle scope: it makes every player-side unit. Like every factory it
// is a shared object: make it with std::make_shared and register it with RegisterInstance(shared_ptr).
class PlayerFactory : public UnitFactory {
 public:
  explicit PlayerFactory(engine::IObjectResolver* container) : UnitFactory(container) {}
  // The battle scope makes it on first use with its own resolver.
  explicit PlayerFactory(engine::IObjectResolver& container) : UnitFactory(&container) {}

  // The wave loop's calls: clear the AI helpers, revive every squad unit, and take the squad's
  // current place as its formation origin. The squad's units arrive with the squad factory's rows;
  // until then the factory holds no unit and these have nothing to act on.
  void ClearAI() {}
  void ReviveAll() {}
  void ResetOrigin() {}

  // The living AI helpers, in creation order.
  const engine::ReadOnlyReactiveCollection<ActorViewRef>& ActorAIView() const { return _actorAIView; }

 private:
  engine::ReactiveCollection<ActorViewRef> _actorAIView;
};
