// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares lookups for TableMasterLevel; forward declarations are enough because the functions
    // deal only in pointers.
    class TableMasterLevel;
    class TableMasterLevelData;

    namespace TableAccess {
        TableMasterLevel* GetTableMasterLevel();
        const SerializeDictionaryString<TableMasterLevelData>* TableMasterLevelDictionary();
        const SerializeDictionaryString<TableMasterLevelData>* GetTableMasterLevelDictionary();
        // Null when the table is unavailable or the key is empty, so check before reading the row.
        const TableMasterLevelData* GetTableMasterLevelData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
