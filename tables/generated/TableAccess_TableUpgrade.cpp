// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableUpgrade.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableUpgrade.h"

namespace Tamborel::Table {
    namespace {
        // Resolves TableUpgrade rows through a chain in which the row lookup asks for the
        // dictionary and the dictionary asks for the table. The table pointer sits in this
        // variable, which is handed to the load helper together with its reset function.
        TableUpgrade* tableTableUpgrade = nullptr;
        void ResetTableUpgrade() { tableTableUpgrade = nullptr; }
    }  // namespace

    TableUpgrade* TableAccess::GetTableUpgrade() {
        return LoadTableCached<TableUpgrade>("TableUpgrade", tableTableUpgrade, &ResetTableUpgrade);
    }

    const SerializeDictionaryString<TableUpgradeData>* TableAccess::TableUpgradeDictionary() {
        TableUpgrade* table = GetTableUpgrade();
        // Null here means no table, which differs from a valid pointer to a dictionary without
        // entries.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableUpgradeData>* TableAccess::GetTableUpgradeDictionary() {
        return TableUpgradeDictionary();
    }

    const TableUpgradeData* TableAccess::GetTableUpgradeData(const std::string& key) {
        const auto* dictionary = TableUpgradeDictionary();
        // An empty key gives null without searching.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableUpgradeData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
