// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableDropItem.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableDropItem.h"

namespace Tamborel::Table {
    namespace {
        TableDropItem* tableTableDropItem = nullptr;
        // Touches the pointer alone: no delete, and no effect on pointers returned earlier.
        void ResetTableDropItem() { tableTableDropItem = nullptr; }
    }  // namespace

    TableDropItem* TableAccess::GetTableDropItem() {
        // Passing the reset function with the pointer gives the loader a way to clear this
        // file-local variable, which other files cannot name.
        return LoadTableCached<TableDropItem>("TableDropItem", tableTableDropItem, &ResetTableDropItem);
    }

    // Null if GetTableDropItem returned null; otherwise the address of the table's own dictionary,
    // valid no longer than the table itself.
    const SerializeDictionaryString<TableDropItemData>* TableAccess::TableDropItemDictionary() {
        TableDropItem* table = GetTableDropItem();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableDropItemData>* TableAccess::GetTableDropItemDictionary() {
        return TableDropItemDictionary();
    }

    const TableDropItemData* TableAccess::GetTableDropItemData(const std::string& key) {
        const auto* dictionary = TableDropItemDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableDropItemData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
