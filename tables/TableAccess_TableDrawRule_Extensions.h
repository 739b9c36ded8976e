// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableDrawRule.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableDrawRule go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
