// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations keep the table's definition out of this header. They work because the
    // functions below return pointers and hold no objects by value.
    class TableConditionStat;
    class TableConditionStatData;

    namespace TableAccess {
        TableConditionStat* GetTableConditionStat();
        const SerializeDictionaryString<TableConditionStatData>* TableConditionStatDictionary();
        // Same result as TableConditionStatDictionary, including null for a missing table.
        const SerializeDictionaryString<TableConditionStatData>* GetTableConditionStatDictionary();
        const TableConditionStatData* GetTableConditionStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
