// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
