// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableConditionStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableConditionStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
