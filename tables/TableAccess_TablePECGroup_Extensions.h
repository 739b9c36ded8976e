// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePECGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePECGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
