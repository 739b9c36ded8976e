// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePassive.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePassive.h"

namespace Tamborel::Table {
    namespace {
        // Looks up TablePassive rows by string key, with the table obtained on demand through
        // LoadTableCached. A missing table travels up the call chain as null instead of being
        // dereferenced.
        TablePassive* tableTablePassive = nullptr;
        // Only forgets the pointer; the table object is not freed here.
        void ResetTablePassive() { tableTablePassive = nullptr; }
    }  // namespace

    TablePassive* TableAccess::GetTablePassive() {
        return LoadTableCached<TablePassive>("TablePassive", tableTablePassive, &ResetTablePassive);
    }

    const SerializeDictionaryString<TablePassiveData>* TableAccess::TablePassiveDictionary() {
        TablePassive* table = GetTablePassive();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePassiveData>* TableAccess::GetTablePassiveDictionary() {
        // Same result as TablePassiveDictionary, including null when there is no table.
        return TablePassiveDictionary();
    }

    const TablePassiveData* TableAccess::GetTablePassiveData(const std::string& key) {
        const auto* dictionary = TablePassiveDictionary();
        // The dictionary test must precede TryGet, which is called through that pointer.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePassiveData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
