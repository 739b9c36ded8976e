// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableCost.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableCost go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
