// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetEventGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetEventGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
