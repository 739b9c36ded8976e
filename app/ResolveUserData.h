#pragma once
#include <memory>

#include "engine/di/IObjectResolver.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataType.h"

// A user-data object that the scope provides, shared with the user-data manager that owns it, so that a
// process-wide manager may keep it. Null when the scope has none.
template <class T>
std::shared_ptr<T> ResolveUserData(engine::IObjectResolver& resolver, UserDataType type) {
  T* resolved = resolver.TryResolve<T>();
  if (!resolved) return nullptr;
  if (UserDataManager::IsValid()) {
    if (auto owned = UserDataManager::Instance()->GetUserData<T>(type); owned.get() == resolved) return owned;
  }
  // Registered by someone other than the manager (a test's scope): kept without ownership.
  return std::shared_ptr<T>(std::shared_ptr<T>{}, resolved);
}
