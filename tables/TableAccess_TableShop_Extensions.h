// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableShop.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableShop go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
