// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations are enough here because the functions below handle both types through
    // pointers, so including this header does not pull in their definitions. Code that reads
    // members of either type needs its full definition first.
    class TableBuildingStat;
    class TableBuildingStatData;

    namespace TableAccess {
        TableBuildingStat* GetTableBuildingStat();
        const SerializeDictionaryString<TableBuildingStatData>* TableBuildingStatDictionary();
        const SerializeDictionaryString<TableBuildingStatData>* GetTableBuildingStatDictionary();
        const TableBuildingStatData* GetTableBuildingStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
