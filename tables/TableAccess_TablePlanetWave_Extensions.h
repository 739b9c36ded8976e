// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanetWave.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanetWave go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
