// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableTargetStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableTargetStat.h"

namespace Tamborel::Table {
    namespace {
        TableTargetStat* tableTableTargetStat = nullptr;
        void ResetTableTargetStat() { tableTableTargetStat = nullptr; }
    }  // namespace

    TableTargetStat* TableAccess::GetTableTargetStat() {
        return LoadTableCached<TableTargetStat>("TableTargetStat", tableTableTargetStat, &ResetTableTargetStat);
    }

    const SerializeDictionaryString<TableTargetStatData>* TableAccess::TableTargetStatDictionary() {
        TableTargetStat* table = GetTableTargetStat();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableTargetStatData>* TableAccess::GetTableTargetStatDictionary() {
        return TableTargetStatDictionary();
    }

    const TableTargetStatData* TableAccess::GetTableTargetStatData(const std::string& key) {
        const auto* dictionary = TableTargetStatDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableTargetStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
