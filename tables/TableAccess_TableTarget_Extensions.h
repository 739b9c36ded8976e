// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableTarget.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableTarget go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
