// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations avoid including the table's header here; a caller needs the full row
    // type to read its fields.
    class TableGrowth;
    class TableGrowthData;

    namespace TableAccess {
        TableGrowth* GetTableGrowth();
        const SerializeDictionaryString<TableGrowthData>* TableGrowthDictionary();
        const SerializeDictionaryString<TableGrowthData>* GetTableGrowthDictionary();
        // The row is const for callers. Null for an empty key or missing table.
        const TableGrowthData* GetTableGrowthData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
