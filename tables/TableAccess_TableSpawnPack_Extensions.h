// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSpawnPack.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSpawnPack go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
