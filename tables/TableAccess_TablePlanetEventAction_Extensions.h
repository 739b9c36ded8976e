// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetEventAction.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetEventAction go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
