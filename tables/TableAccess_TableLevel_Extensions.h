// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableLevel.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableLevel go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
