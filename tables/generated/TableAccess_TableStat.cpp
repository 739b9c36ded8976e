// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableStat.h"

namespace Tamborel::Table {
    namespace {
        TableStat* tableTableStat = nullptr;
        void ResetTableStat() { tableTableStat = nullptr; }
    }  // namespace

    TableStat* TableAccess::GetTableStat() {
        return LoadTableCached<TableStat>("TableStat", tableTableStat, &ResetTableStat);
    }

    const SerializeDictionaryString<TableStatData>* TableAccess::TableStatDictionary() {
        TableStat* table = GetTableStat();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableStatData>* TableAccess::GetTableStatDictionary() {
        return TableStatDictionary();
    }

    const TableStatData* TableAccess::GetTableStatData(const std::string& key) {
        const auto* dictionary = TableStatDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
