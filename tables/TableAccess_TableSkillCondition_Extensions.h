// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSkillCondition.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSkillCondition go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
