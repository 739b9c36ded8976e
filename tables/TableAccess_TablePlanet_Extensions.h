// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePlanet.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePlanet go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
