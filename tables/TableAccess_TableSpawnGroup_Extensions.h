// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSpawnGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSpawnGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
