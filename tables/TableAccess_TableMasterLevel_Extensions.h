// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableMasterLevel.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableMasterLevel go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
