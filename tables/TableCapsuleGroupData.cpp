/*
 * Expands a capsule group's key list into a flat list of capsule rows, following nested groups
 * recursively and caching the result in the row. The public calls start with an empty path, which
 * the private overloads pass along to notice a group that is already being expanded.
 */
#include "tables/TableCapsuleGroupData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "tables/TableCapsuleData.h"
#include "tables/generated/TableAccess_TableCapsule.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"

namespace Tamborel::Table {

const std::vector<const TableCapsuleData*>& TableCapsuleGroupData::CapsuleDatas() const {
  std::vector<const TableCapsuleGroupData*> path;
  return CapsuleDatas(path);
}

void TableCapsuleGroupData::SetCapsuleData() const {
  std::vector<const TableCapsuleGroupData*> path;
  SetCapsuleData(path);
}

const std::vector<const TableCapsuleData*>& TableCapsuleGroupData::CapsuleDatas(
    std::vector<const TableCapsuleGroupData*>& path) const {
  if (capsuleDatas_.empty()) SetCapsuleData(path);
  return capsuleDatas_;
}

void TableCapsuleGroupData::SetCapsuleData(std::vector<const TableCapsuleGroupData*>& path) const {
  if (std::find(path.begin(), path.end(), this) != path.end()) {
    std::string cycle;
    for (const TableCapsuleGroupData* group : path) cycle += group->Key() + " > ";
    engine::Debug::LogError("CapsuleGroup cycle : " + cycle + Key());
    return;
  }
  path.push_back(this);
  std::vector<const TableCapsuleData*> built;
  for (const std::string& key : capList()) {
    // A key is tried as a capsule first, so a capsule wins over a group of the same name.
    if (const TableCapsuleData* capsule = TableAccess::GetTableCapsuleData(key)) {
      built.push_back(capsule);
    } else if (const TableCapsuleGroupData* group = TableAccess::GetTableCapsuleGroupData(key)) {
      const auto& nested = group->CapsuleDatas(path);
      built.insert(built.end(), nested.begin(), nested.end());
    }
  }
  // Leaves the path once done, so a group listed twice side by side is not taken for a cycle.
  path.pop_back();
  capsuleDatas_ = std::move(built);
}

}  // namespace Tamborel::Table
