// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableDropItem.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableDropItem go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
