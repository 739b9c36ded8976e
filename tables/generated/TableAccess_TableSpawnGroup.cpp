// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableSpawnGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableSpawnGroup.h"

namespace Tamborel::Table {
    namespace {
        TableSpawnGroup* tableTableSpawnGroup = nullptr;
        void ResetTableSpawnGroup() { tableTableSpawnGroup = nullptr; }
    }  // namespace

    TableSpawnGroup* TableAccess::GetTableSpawnGroup() {
        return LoadTableCached<TableSpawnGroup>("TableSpawnGroup", tableTableSpawnGroup, &ResetTableSpawnGroup);
    }

    const SerializeDictionaryString<TableSpawnGroupData>* TableAccess::TableSpawnGroupDictionary() {
        TableSpawnGroup* table = GetTableSpawnGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableSpawnGroupData>* TableAccess::GetTableSpawnGroupDictionary() {
        return TableSpawnGroupDictionary();
    }

    const TableSpawnGroupData* TableAccess::GetTableSpawnGroupData(const std::string& key) {
        const auto* dictionary = TableSpawnGroupDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableSpawnGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
