// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations are enough for the pointer results below, so includers do not take on
    // the full table definition.
    class TableLocalize;
    class TableLocalizeData;

    namespace TableAccess {
        TableLocalize* GetTableLocalize();
        const SerializeDictionaryString<TableLocalizeData>* TableLocalizeDictionary();
        const SerializeDictionaryString<TableLocalizeData>* GetTableLocalizeDictionary();
        // Check for null before reading the row; an empty key or missing table gives one.
        const TableLocalizeData* GetTableLocalizeData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
