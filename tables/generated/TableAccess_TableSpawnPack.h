// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSpawnPack;
    class TableSpawnPackData;

    namespace TableAccess {
        TableSpawnPack* GetTableSpawnPack();
        const SerializeDictionaryString<TableSpawnPackData>* TableSpawnPackDictionary();
        const SerializeDictionaryString<TableSpawnPackData>* GetTableSpawnPackDictionary();
        const TableSpawnPackData* GetTableSpawnPackData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
