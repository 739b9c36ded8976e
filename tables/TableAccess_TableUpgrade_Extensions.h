#pragma once
#include <string>

#include "tables/generated/TableAccess_TableUpgrade.h"

namespace Tamborel::Table {
namespace TableAccess {

// The next merge step after `shooterKey` in the first upgrade chain (UpgradeGroup order) that holds
// it; null for the last step of a chain, for a shooter in no chain, or when a table is missing.
const TableUpgradeData* GetNextUpgradeData(const std::string& shooterKey);

}  // namespace TableAccess
}  // namespace Tamborel::Table
