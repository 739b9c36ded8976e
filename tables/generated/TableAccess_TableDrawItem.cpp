// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableDrawItem.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableDrawItem.h"

namespace Tamborel::Table {
    namespace {
        TableDrawItem* tableTableDrawItem = nullptr;
        // Clearing the pointer does not affect rows or dictionaries callers have already taken;
        // they keep their old addresses.
        void ResetTableDrawItem() { tableTableDrawItem = nullptr; }
    }  // namespace

    TableDrawItem* TableAccess::GetTableDrawItem() {
        return LoadTableCached<TableDrawItem>("TableDrawItem", tableTableDrawItem, &ResetTableDrawItem);
    }

    // Fetches the table through GetTableDrawItem so that loading stays in one place, then exposes
    // its dictionary by address. Null means there was no table, not that the table is empty.
    const SerializeDictionaryString<TableDrawItemData>* TableAccess::TableDrawItemDictionary() {
        TableDrawItem* table = GetTableDrawItem();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableDrawItemData>* TableAccess::GetTableDrawItemDictionary() {
        return TableDrawItemDictionary();
    }

    const TableDrawItemData* TableAccess::GetTableDrawItemData(const std::string& key) {
        const auto* dictionary = TableDrawItemDictionary();
        // An empty key is rejected here, before the dictionary sees it.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableDrawItemData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
