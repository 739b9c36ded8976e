// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableRange.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableRange go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
