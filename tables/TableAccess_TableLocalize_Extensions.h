// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableLocalize.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableLocalize go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
