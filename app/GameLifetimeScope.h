#pragma once
#include "engine/di/LifetimeScope.h"

// The application scope: built once, in the boot scene, and kept for the process. It creates and
// registers the process-wide managers and the six user-data objects; its build callback injects them,
// which starts the user data and then the game clock.
class GameLifetimeScope : public engine::LifetimeScope {
 public:
  GameLifetimeScope() : engine::LifetimeScope(engine::LifetimeScopeKind::Application) {}

 protected:
  void Configure(engine::ContainerBuilder& builder) override;
};
