#pragma once
#include <string>
#include <string_view>

#include "tables/ITable.h"

namespace Tamborel::Table::detail {

// Reads a table asset's JSON text straight into the table's rows. Table assets are read at every first
// use of a table, so this reader builds no document: it keeps one reusable row in memory at a time.
// Strict JSON; an error names the line and column, or the row and field.
bool ReadTableAssetText(std::string_view text, ITable& table, std::string& error);

}  // namespace Tamborel::Table::detail
