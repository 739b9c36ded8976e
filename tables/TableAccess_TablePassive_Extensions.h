// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TablePassive.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TablePassive go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
