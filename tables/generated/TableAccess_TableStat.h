// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableStat;
    class TableStatData;

    namespace TableAccess {
        TableStat* GetTableStat();
        const SerializeDictionaryString<TableStatData>* TableStatDictionary();
        const SerializeDictionaryString<TableStatData>* GetTableStatDictionary();
        const TableStatData* GetTableStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
