// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableUpgrade.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableUpgrade go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
