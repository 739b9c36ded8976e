// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Forward declarations cover the pointer and template pointer uses below without pulling in
    // the full definitions.
    class TableDropItem;
    class TableDropItemData;

    namespace TableAccess {
        TableDropItem* GetTableDropItem();
        const SerializeDictionaryString<TableDropItemData>* TableDropItemDictionary();
        const SerializeDictionaryString<TableDropItemData>* GetTableDropItemDictionary();
        // Both an empty key and a missing table come back as null, so the result alone does not
        // tell them apart.
        const TableDropItemData* GetTableDropItemData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
