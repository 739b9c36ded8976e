// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations are sufficient for the pointer types below; the full row type is needed
    // to read its fields.
    class TableCost;
    class TableCostData;

    namespace TableAccess {
        TableCost* GetTableCost();
        const SerializeDictionaryString<TableCostData>* TableCostDictionary();
        const SerializeDictionaryString<TableCostData>* GetTableCostDictionary();
        // An empty key returns null, as does a table that is not available.
        const TableCostData* GetTableCostData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
