// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableQuest.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableQuest go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
