// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableCapsuleGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableCapsuleGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
