// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableTargetStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableTargetStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
