// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetEventCondition.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetEventCondition go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
