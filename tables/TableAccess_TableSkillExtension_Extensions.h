// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableSkillExtension.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableSkillExtension go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
