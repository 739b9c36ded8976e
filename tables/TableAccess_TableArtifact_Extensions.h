// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/TableAccess_TableArtifact.h"

namespace Tamborel::Table {
namespace TableAccess {

// Hand-written lookups of TableArtifact go here.

}  // namespace TableAccess
}  // namespace Tamborel::Table
