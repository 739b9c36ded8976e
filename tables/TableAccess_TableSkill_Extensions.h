// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSkill.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSkill go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
