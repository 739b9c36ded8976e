// The game's user-data classes, one per kind: how the manager makes them and how they are registered
// in the application scope. A new class is added in both functions.
#include "engine/di/ContainerBuilder.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"

namespace {

// Registers `data` under IUserData and its own class when it is a T.
template <class T>
bool RegisterAs(engine::ContainerBuilder& builder, const std::shared_ptr<IUserData>& data) {
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
  if (!typed) return false;
  builder.RegisterInstance(std::move(typed)).template As<IUserData>().AsSelf();
  return true;
}

}  // namespace

std::shared_ptr<IUserData> UserDataManager::CreateGameUserData(UserDataType type) {
  switch (type) {
    case UserDataType::Default:
      return std::make_shared<UserDataDefault>();
    case UserDataType::Option:
      return std::make_shared<UserDataOption>();
    default:
      return nullptr;
  }
}

void UserDataManager::RegisterUserDatas(engine::ContainerBuilder& builder) const {
  for (const UserDataType type : kUserDataTypes) {
    const std::shared_ptr<IUserData> data = GetUserData(type);
    if (!data) continue;
    const bool typed =
        RegisterAs<UserDataDefault>(builder, data) || RegisterAs<UserDataOption>(builder, data);
    if (!typed) builder.RegisterInstance(data).As<IUserData>();
  }
}
