// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableExp.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableExp go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
