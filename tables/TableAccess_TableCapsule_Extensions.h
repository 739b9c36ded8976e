// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableCapsule.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableCapsule go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
