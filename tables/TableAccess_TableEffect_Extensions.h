// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableEffect.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableEffect go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
