// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetRule.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetRule go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
