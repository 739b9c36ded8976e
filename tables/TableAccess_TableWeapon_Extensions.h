// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableWeapon.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableWeapon go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
