#pragma once
#include <cstdint>
#include <memory>

#include "app/TimeManager.h"
#include "engine/di/IObjectResolver.h"
#include "userdata/UserDataManager.h"

// Another user-data object, for the length of one call: through the injecting scope once there is one,
// else (during the start-up load, before injection) from the user-data manager when it exists. Null
// when neither has it.
template <class T>
T* FindUserData(engine::IObjectResolver* container) {
  if (container != nullptr) return container->TryResolve<T>();
  if (!UserDataManager::IsValid()) return nullptr;
  for (const UserDataType type : kUserDataTypes) {
    if (const std::shared_ptr<T> found = UserDataManager::Instance()->GetUserData<T>(type))
      return found.get();
  }
  return nullptr;
}
template <class T>
T* FindUserData(const engine::ResolverRef& container) {
  return FindUserData<T>(container.get());
}

// The game clock's current time in Unix seconds, which every time-based record follows.
inline int64_t GameNow() {
  return TimeManager::Instance()->Now().Value();
}
