// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSkillStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSkillStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
