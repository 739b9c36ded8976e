// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableTargetStat;
    class TableTargetStatData;

    namespace TableAccess {
        TableTargetStat* GetTableTargetStat();
        const SerializeDictionaryString<TableTargetStatData>* TableTargetStatDictionary();
        const SerializeDictionaryString<TableTargetStatData>* GetTableTargetStatDictionary();
        const TableTargetStatData* GetTableTargetStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
