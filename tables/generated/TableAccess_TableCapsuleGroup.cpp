// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableCapsuleGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableCapsuleGroup.h"

namespace Tamborel::Table {
    namespace {
        // Starts null and has internal linkage, so code outside the .cpp reaches the table through
        // the accessors below.
        TableCapsuleGroup* tableTableCapsuleGroup = nullptr;
        void ResetTableCapsuleGroup() { tableTableCapsuleGroup = nullptr; }
    }  // namespace

    TableCapsuleGroup* TableAccess::GetTableCapsuleGroup() {
        // The name string, cache pointer and reset function must all belong to the same table; the
        // compiler would not catch a wrong name or a reset function for another pointer.
        return LoadTableCached<TableCapsuleGroup>("TableCapsuleGroup", tableTableCapsuleGroup, &ResetTableCapsuleGroup);
    }

    const SerializeDictionaryString<TableCapsuleGroupData>* TableAccess::TableCapsuleGroupDictionary() {
        TableCapsuleGroup* table = GetTableCapsuleGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableCapsuleGroupData>* TableAccess::GetTableCapsuleGroupDictionary() {
        return TableCapsuleGroupDictionary();
    }

    const TableCapsuleGroupData* TableAccess::GetTableCapsuleGroupData(const std::string& key) {
        const auto* dictionary = TableCapsuleGroupDictionary();
        // The null test guards the dereference in the lookup below. An empty key also ends here,
        // so TryGet is not asked about it.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableCapsuleGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
