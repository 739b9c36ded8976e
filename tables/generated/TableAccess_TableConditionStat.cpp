// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableConditionStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableConditionStat.h"

namespace Tamborel::Table {
    namespace {
        // Cached table pointer, null at start. It is handed to LoadTableCached with a matching
        // reset function, which sets it back to null.
        TableConditionStat* tableTableConditionStat = nullptr;
        void ResetTableConditionStat() { tableTableConditionStat = nullptr; }
    }  // namespace

    TableConditionStat* TableAccess::GetTableConditionStat() {
        return LoadTableCached<TableConditionStat>("TableConditionStat", tableTableConditionStat, &ResetTableConditionStat);
    }

    // Asks GetTableConditionStat for the table each time, so a call made after a reset goes
    // through LoadTableCached again and does not use a stale pointer from here.
    const SerializeDictionaryString<TableConditionStatData>* TableAccess::TableConditionStatDictionary() {
        TableConditionStat* table = GetTableConditionStat();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableConditionStatData>* TableAccess::GetTableConditionStatDictionary() {
        return TableConditionStatDictionary();
    }

    // Requests the table before looking at the key, so even an empty key can cause a load; the
    // result in that case is still null.
    const TableConditionStatData* TableAccess::GetTableConditionStatData(const std::string& key) {
        const auto* dictionary = TableConditionStatDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableConditionStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
