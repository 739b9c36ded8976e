// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetPatrol.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetPatrol go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
