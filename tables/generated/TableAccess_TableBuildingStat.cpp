// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TableBuildingStat.h"

#include "tables/TableAsset.h"
#include "tables/generated/TableBuildingStat.h"

namespace Tamborel::Table {
    namespace {
        // Provides building stat rows by key; the row lookup depends on the dictionary function,
        // which depends on the cached table getter, so a table reset affects all of them.
        TableBuildingStat* tableTableBuildingStat = nullptr;
        // Drops the pointer only; it does not free the table.
        void ResetTableBuildingStat() { tableTableBuildingStat = nullptr; }
    }  // namespace

    TableBuildingStat* TableAccess::GetTableBuildingStat() {
        // The name string selects the table at run time and is not checked by the compiler, so a
        // rename of the class has to be carried over by hand.
        return LoadTableCached<TableBuildingStat>("TableBuildingStat", tableTableBuildingStat, &ResetTableBuildingStat);
    }

    const SerializeDictionaryString<TableBuildingStatData>* TableAccess::TableBuildingStatDictionary() {
        TableBuildingStat* table = GetTableBuildingStat();
        // Null here means no table, which is distinct from a table with no rows.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TableBuildingStatData>* TableAccess::GetTableBuildingStatDictionary() {
        return TableBuildingStatDictionary();
    }

    const TableBuildingStatData* TableAccess::GetTableBuildingStatData(const std::string& key) {
        const auto* dictionary = TableBuildingStatDictionary();
        // Rejects an empty key before the lookup, so a row stored under an empty key cannot be
        // reached this way.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TableBuildingStatData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
