// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableItem.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableItem.h"

namespace Tamborel::Table {
    namespace {
        TableItem* tableTableItem = nullptr;
        // Its address is passed to LoadTableCached. It clears the pointer only, leaving the table
        // object to whoever owns it.
        void ResetTableItem() { tableTableItem = nullptr; }
    }  // namespace

    TableItem* TableAccess::GetTableItem() {
        return LoadTableCached<TableItem>("TableItem", tableTableItem, &ResetTableItem);
    }

    // The address returned belongs to the table's own dictionary, so treat it as borrowed. Null
    // when the table is not available.
    const SerializeDictionaryString<TableItemData>* TableAccess::TableItemDictionary() {
        TableItem* table = GetTableItem();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableItemData>* TableAccess::GetTableItemDictionary() {
        return TableItemDictionary();
    }

    // Example: GetTableItemData("") requests the table, then returns null at the key test without
    // calling TryGet.
    const TableItemData* TableAccess::GetTableItemData(const std::string& key) {
        const auto* dictionary = TableItemDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableItemData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
