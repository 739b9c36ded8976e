// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableAbility.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableAbility go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
