#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"

class PlanetManager;

// The battle's controller: prepares a planet behind the loading screen, restarts it on a retry and
// returns to the lobby when the player is done.
class InGameScene : public engine::Behaviour, public engine::IInjectable {
 public:
  void Inject(engine::IObjectResolver& resolver) override { InitScene(resolver); }
  void InitScene(engine::IObjectResolver& container);
  engine::Task<> StartScene();
  engine::Task<> LoadMainScene();
  void ClearPlanet();

 private:
  engine::Ref<PlanetManager> _planetManager;
  // The battle scope's resolver for the current step; null, with a warning, once that scope is gone.
  // The scope goes with this scene, so a routine still running then has nothing left to drive.
  engine::IObjectResolver* Scope() const;

  // A start that fails to make its planet gives back the energy the lobby took for it.
  void RefundFailedStart();

  // The battle scope's resolver.
  engine::ResolverRef _container;
  // The planet about to be made was paid for: the first of a battle entered from the lobby (the
  // tutorial comes from the title without paying; a retry pays nothing).
  bool _paidStart = false;
};
