// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableStatGroup.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableStatGroup.h"

namespace Tamborel::Table {
    namespace {
        TableStatGroup* tableTableStatGroup = nullptr;
        void ResetTableStatGroup() { tableTableStatGroup = nullptr; }
    }  // namespace

    TableStatGroup* TableAccess::GetTableStatGroup() {
        return LoadTableCached<TableStatGroup>("TableStatGroup", tableTableStatGroup, &ResetTableStatGroup);
    }

    const SerializeDictionaryString<TableStatGroupData>* TableAccess::TableStatGroupDictionary() {
        TableStatGroup* table = GetTableStatGroup();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableStatGroupData>* TableAccess::GetTableStatGroupDictionary() {
        return TableStatGroupDictionary();
    }

    const TableStatGroupData* TableAccess::GetTableStatGroupData(const std::string& key) {
        const auto* dictionary = TableStatGroupDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableStatGroupData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
