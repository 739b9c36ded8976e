/*
 * Remembers the widgets the pool creates, so that releasing the whole pool can first bring them
 * back under its own transform, wherever they were attached.
 */
#include "app/WorldUIPool.h"

#include <algorithm>

engine::GameObject* WorldUIPool::CreateFunc(const PoolData& poolData) {
  engine::GameObject* instance = Pool::CreateFunc(poolData);
  if (instance) _allComponents.emplace_back(instance);
  return instance;
}

// The parent is left alone; only the local scale and position go back to neutral, so the last
// use's values do not linger.
void WorldUIPool::ReleaseFunc(engine::GameObject& instance) {
  instance.SetActive(false);
  instance.transform().SetLocalScale(engine::Vector3(1, 1, 1));
  instance.transform().SetLocalPosition(engine::Vector3(0, 0, 0));
}

void WorldUIPool::ReleaseAll() {
  // A widget may have been destroyed since it was made, so dead references are dropped before the
  // loop dereferences the rest.
  std::erase_if(_allComponents,
                [](const engine::Ref<engine::GameObject>& r) { return !r || r->IsDestroyRequested(); });
  for (const engine::Ref<engine::GameObject>& instance : _allComponents)
    instance->transform().SetParent(&transform(), true);
  Pool::ReleaseAll();
}
