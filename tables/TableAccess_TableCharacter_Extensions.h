// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableCharacter.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableCharacter go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
