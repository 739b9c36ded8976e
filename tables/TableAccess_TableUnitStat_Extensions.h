// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableUnitStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableUnitStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
