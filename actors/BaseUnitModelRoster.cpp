/*
 * Reads the saved levels of one owned unit from the user data.
 */
#include "actors/BaseUnitModel.h"
#include "engine/di/IObjectResolver.h"
#include "userdata/UserDataItem.h"

std::optional<ShooterLevels> FindShooterLevels(engine::IObjectResolver& container, const std::string& key) {
  const UserDataItem* items = container.TryResolve<UserDataItem>();
  // Missing user data or an empty key counts as not owned.
  const ShooterData* shooter = items && !key.empty() ? items->GetShooterData(key) : nullptr;
  if (shooter == nullptr) return std::nullopt;
  return ShooterLevels{shooter->Level(), shooter->UpgradeLevel()};
}
