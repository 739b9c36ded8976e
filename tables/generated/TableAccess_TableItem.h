// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Incomplete types suffice for the pointers below, which keeps the full definitions out of
    // this header.
    class TableItem;
    class TableItemData;

    namespace TableAccess {
        TableItem* GetTableItem();
        // Test for null before use; a missing table is not reported as an empty dictionary.
        const SerializeDictionaryString<TableItemData>* TableItemDictionary();
        const SerializeDictionaryString<TableItemData>* GetTableItemDictionary();
        const TableItemData* GetTableItemData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
