// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableArtifactGroup.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableArtifactGroup go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
