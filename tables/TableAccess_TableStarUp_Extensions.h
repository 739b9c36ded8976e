// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableStarUp.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableStarUp go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
