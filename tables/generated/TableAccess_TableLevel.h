// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declared without definition because the functions below return pointers; reading a row's
    // members requires its full type.
    class TableLevel;
    class TableLevelData;

    namespace TableAccess {
        TableLevel* GetTableLevel();
        const SerializeDictionaryString<TableLevelData>* TableLevelDictionary();
        const SerializeDictionaryString<TableLevelData>* GetTableLevelDictionary();
        // Gives null if the key is empty or the table is unavailable.
        const TableLevelData* GetTableLevelData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
