// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSkillAction.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSkillAction go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
