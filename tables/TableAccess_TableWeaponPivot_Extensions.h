// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableWeaponPivot.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableWeaponPivot go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
