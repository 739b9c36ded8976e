// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableContent.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableContent go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
