#pragma once
#include "actors/ActorFactory.h"

// Makes a building view by a Unit row's template; the building spawners place their buildings
// without it.
class BuildingFactory : public ActorFactory {
 public:
  using ActorFactory::ActorFactory;
  // Raises ID; the injected view without model or view model, or nothing without a Unit row.
  ActorViewRef Create(const std::string& key, engine::Vector2 pos) override;
};
