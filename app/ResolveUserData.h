#pragma once
#include <memory>

#include "engine/di/IObjectResolver.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataType.h"

// A user-data object that the scope provides, shared with the user-data manager that owns it, so that a
// process-wide manager may keep it. Null when the scope has none, or when the manager does not own the
// one it has: that object lives only as long as its scope, which a process-wide manager outlives.
template <class T>
std::shared_ptr<T> ResolveUserData(engine::IObjectResolver& resolver, UserDataType type) {
  T* resolved = resolver.TryResolve<T>();
  if (!resolved) return nullptr;
  if (UserDataManager::IsValid()) {
    if (auto owned = UserDataManager::Instance()->GetUserData<T>(type); owned.get() == resolved) return owned;
  }
  return nullptr;
}
