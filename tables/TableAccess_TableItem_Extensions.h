// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableItem.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableItem go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
