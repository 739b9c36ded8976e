// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableBuilding.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableBuilding go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
