// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableDefine.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableDefine go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
