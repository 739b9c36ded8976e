// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSpawnGroup;
    class TableSpawnGroupData;

    namespace TableAccess {
        TableSpawnGroup* GetTableSpawnGroup();
        const SerializeDictionaryString<TableSpawnGroupData>* TableSpawnGroupDictionary();
        const SerializeDictionaryString<TableSpawnGroupData>* GetTableSpawnGroupDictionary();
        const TableSpawnGroupData* GetTableSpawnGroupData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
