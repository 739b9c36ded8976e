// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableQuest.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableQuest.h"

namespace Tamborel::Table {
    namespace {
        // Retrieves TableQuest rows by string key, going through the table and then its
        // dictionary. All accessors rely on this pointer, which starts out null.
        TableQuest* tableTableQuest = nullptr;
        // Nulls the pointer without deleting the table, so it is not a cleanup of the data.
        void ResetTableQuest() { tableTableQuest = nullptr; }
    }  // namespace

    TableQuest* TableAccess::GetTableQuest() {
        return LoadTableCached<TableQuest>("TableQuest", tableTableQuest, &ResetTableQuest);
    }

    const SerializeDictionaryString<TableQuestData>* TableAccess::TableQuestDictionary() {
        TableQuest* table = GetTableQuest();
        // Null in, null out: no table means no dictionary.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableQuestData>* TableAccess::GetTableQuestDictionary() {
        return TableQuestDictionary();
    }

    const TableQuestData* TableAccess::GetTableQuestData(const std::string& key) {
        const auto* dictionary = TableQuestDictionary();
        // Returning here for an empty key leaves TryGet to handle non-empty keys only.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableQuestData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
