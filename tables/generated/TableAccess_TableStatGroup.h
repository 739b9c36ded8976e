// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableStatGroup;
    class TableStatGroupData;

    namespace TableAccess {
        TableStatGroup* GetTableStatGroup();
        const SerializeDictionaryString<TableStatGroupData>* TableStatGroupDictionary();
        const SerializeDictionaryString<TableStatGroupData>* GetTableStatGroupDictionary();
        const TableStatGroupData* GetTableStatGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
