/*
 * Finds the step that follows a given shooter by searching the upgrade chains stored in the
 * groups' UpgradeDataList.
 */
#include "tables/TableAccess_TableUpgrade_Extensions.h"

#include <algorithm>

#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"

namespace Tamborel::Table {

const TableUpgradeData* TableAccess::GetNextUpgradeData(const std::string& shooterKey) {
  const auto* upgrades = GetTableUpgradeDictionary();
  const auto* groups = GetTableUpgradeGroupDictionary();
  if (upgrades == nullptr || groups == nullptr) return nullptr;
  const auto isShooter = [&](const TableUpgradeData* step) {
    return step != nullptr && step->unit() == shooterKey;
  };
  // A shooter without a row in the upgrade table leaves early, before any chain is searched.
  const bool anyStep = std::any_of(upgrades->begin(), upgrades->end(),
                                   [&](const auto& entry) { return entry.second.unit() == shooterKey; });
  if (!anyStep) return nullptr;
  for (const auto& [key, group] : *groups) {
    const auto& chain = group.UpgradeDataList;
    const auto step = std::find_if(chain.begin(), chain.end(), isShooter);
    if (step == chain.end()) continue;
    const auto next = step + 1;
    // The first chain holding the shooter decides: if it is last there, later groups are not
    // tried.
    return next == chain.end() ? nullptr : *next;
  }
  return nullptr;
}

}  // namespace Tamborel::Table
