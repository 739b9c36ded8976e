// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableUpgradeGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableUpgradeGroup.h"

namespace Tamborel::Table {
    namespace {
        // Gives access to TableUpgradeGroup and its rows, starting from a table pointer private to
        // this source file. Every access function reaches the table through GetTableUpgradeGroup,
        // so loading and caching are decided in that single call.
        TableUpgradeGroup* tableTableUpgradeGroup = nullptr;
        // Clears the reference only; freeing the table is not done here.
        void ResetTableUpgradeGroup() { tableTableUpgradeGroup = nullptr; }
    }  // namespace

    TableUpgradeGroup* TableAccess::GetTableUpgradeGroup() {
        return LoadTableCached<TableUpgradeGroup>("TableUpgradeGroup", tableTableUpgradeGroup, &ResetTableUpgradeGroup);
    }

    const SerializeDictionaryString<TableUpgradeGroupData>* TableAccess::TableUpgradeGroupDictionary() {
        TableUpgradeGroup* table = GetTableUpgradeGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableUpgradeGroupData>* TableAccess::GetTableUpgradeGroupDictionary() {
        return TableUpgradeGroupDictionary();
    }

    const TableUpgradeGroupData* TableAccess::GetTableUpgradeGroupData(const std::string& key) {
        const auto* dictionary = TableUpgradeGroupDictionary();
        // The null test must come before TryGet, since the dictionary pointer is dereferenced
        // there. An empty key ends here as well, after the table has been requested.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableUpgradeGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
