// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetDft.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetDft go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
