// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableUnit.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableUnit go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
