// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSound.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSound go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
