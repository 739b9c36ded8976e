// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Naming the types is enough for the pointers below. A caller that reads row fields has to
    // include their definition itself.
    class TableDrawItem;
    class TableDrawItemData;

    namespace TableAccess {
        TableDrawItem* GetTableDrawItem();
        const SerializeDictionaryString<TableDrawItemData>* TableDrawItemDictionary();
        const SerializeDictionaryString<TableDrawItemData>* GetTableDrawItemDictionary();
        // Returns a pointer to a const row, or null for an empty key or missing table.
        const TableDrawItemData* GetTableDrawItemData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
