#include "actors/ActorFactory.h"

// The unit pool is reached here only, so that the factories stay testable with their own views.
ActorViewRef ActorFactory::TakeView(const std::string& /*prefab*/, engine::Vector3 /*pos*/) {
  return nullptr;
}

void ActorFactory::ReleaseView(const ActorViewRef& /*view*/) {}
