// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableCapsule.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableCapsule.h"

namespace Tamborel::Table {
    namespace {
        TableCapsule* tableTableCapsule = nullptr;
        // Drops the cached pointer without deleting the table, so freeing it is not done here.
        // Passed to LoadTableCached together with the pointer it clears.
        void ResetTableCapsule() { tableTableCapsule = nullptr; }
    }  // namespace

    TableCapsule* TableAccess::GetTableCapsule() {
        return LoadTableCached<TableCapsule>("TableCapsule", tableTableCapsule, &ResetTableCapsule);
    }

    // Goes through GetTableCapsule on each call instead of reading the cached pointer directly. A
    // null table becomes a null dictionary, which callers must check.
    const SerializeDictionaryString<TableCapsuleData>* TableAccess::TableCapsuleDictionary() {
        TableCapsule* table = GetTableCapsule();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableCapsuleData>* TableAccess::GetTableCapsuleDictionary() {
        return TableCapsuleDictionary();
    }

    const TableCapsuleData* TableAccess::GetTableCapsuleData(const std::string& key) {
        const auto* dictionary = TableCapsuleDictionary();
        // An empty key returns null without a lookup, but the table has already been requested by
        // then.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableCapsuleData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
