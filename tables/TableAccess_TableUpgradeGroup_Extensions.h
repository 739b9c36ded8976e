// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableUpgradeGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableUpgradeGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
