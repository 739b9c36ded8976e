// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares lookups for TableUnitStat whose row and dictionary results are const pointers that
    // may be null, for instance when the table is unavailable or the key passed in is an empty
    // string.
    class TableUnitStat;
    class TableUnitStatData;

    namespace TableAccess {
        TableUnitStat* GetTableUnitStat();
        const SerializeDictionaryString<TableUnitStatData>* TableUnitStatDictionary();
        const SerializeDictionaryString<TableUnitStatData>* GetTableUnitStatDictionary();
        const TableUnitStatData* GetTableUnitStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
