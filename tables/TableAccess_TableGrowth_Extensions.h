// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableGrowth.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableGrowth go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
