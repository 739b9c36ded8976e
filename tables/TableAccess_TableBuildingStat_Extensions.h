// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableBuildingStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableBuildingStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
