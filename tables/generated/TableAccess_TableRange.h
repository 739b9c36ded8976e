// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableRange;
    class TableRangeData;

    namespace TableAccess {
        TableRange* GetTableRange();
        const SerializeDictionaryString<TableRangeData>* TableRangeDictionary();
        const SerializeDictionaryString<TableRangeData>* GetTableRangeDictionary();
        const TableRangeData* GetTableRangeData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
