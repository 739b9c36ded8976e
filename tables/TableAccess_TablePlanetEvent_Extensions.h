// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetEvent.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetEvent go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
