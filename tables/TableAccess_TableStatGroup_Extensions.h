// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableStatGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableStatGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
