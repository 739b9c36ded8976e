// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableProjectileStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableProjectileStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
