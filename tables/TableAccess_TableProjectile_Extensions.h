// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableProjectile.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableProjectile go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
