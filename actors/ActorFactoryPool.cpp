/*
 * Moves actor views between the factory and the shared unit pool, which is looked up afresh on
 * each call, so a missing pool yields null on taking and does nothing on release.
 */
#include "actors/ActorFactory.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/Log.h"

ActorViewRef ActorFactory::TakeView(const std::string& prefab, engine::Vector3 pos) {
  Pool* pool = PoolManager::UnitPool();
  if (pool == nullptr) return nullptr;
  engine::GameObject* instance = pool->Get<engine::GameObject>(prefab, pos);
  if (instance == nullptr) return nullptr;
  if (IActorView* view = instance->GetComponent<IActorView>()) return ActorViewRef(view);
  // A template without an actor view cannot be bound; it goes back rather than staying taken.
  engine::Debug::LogError("Unit template \"" + prefab + "\" has no actor view");
  pool->Release(instance);
  return nullptr;
}

void ActorFactory::ReleaseView(const ActorViewRef& view) {
  Pool* pool = PoolManager::UnitPool();
  // The view interface is cross-cast to its component, the form handed to the pool; a null view
  // casts to null and is skipped.
  auto* component = dynamic_cast<engine::Component*>(view.get());
  if (pool != nullptr && component != nullptr) pool->Release(component);
}
