// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
