// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableArtifactStat.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableArtifactStat go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
