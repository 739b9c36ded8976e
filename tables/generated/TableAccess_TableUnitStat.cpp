// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableUnitStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableUnitStat.h"

namespace Tamborel::Table {
    namespace {
        // Finds rows of TableUnitStat by string key, going from key to dictionary to table, with
        // the table pointer held in this file-local variable. A null table turns into a null
        // dictionary and then a null row, so callers test just the final pointer.
        TableUnitStat* tableTableUnitStat = nullptr;
        // Drops the pointer without deleting the table it referred to.
        void ResetTableUnitStat() { tableTableUnitStat = nullptr; }
    }  // namespace

    TableUnitStat* TableAccess::GetTableUnitStat() {
        return LoadTableCached<TableUnitStat>("TableUnitStat", tableTableUnitStat, &ResetTableUnitStat);
    }

    const SerializeDictionaryString<TableUnitStatData>* TableAccess::TableUnitStatDictionary() {
        TableUnitStat* table = GetTableUnitStat();
        // The address points into the table's own member, so it is valid only while that table
        // lives.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableUnitStatData>* TableAccess::GetTableUnitStatDictionary() {
        return TableUnitStatDictionary();
    }

    const TableUnitStatData* TableAccess::GetTableUnitStatData(const std::string& key) {
        const auto* dictionary = TableUnitStatDictionary();
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableUnitStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
