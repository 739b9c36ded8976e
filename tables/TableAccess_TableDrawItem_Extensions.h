// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableDrawItem.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableDrawItem go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
