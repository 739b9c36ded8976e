// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetEventCondition.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetEventCondition.h"

namespace Tamborel::Table {
    namespace {
        // Supplies TablePlanetEventCondition rows to callers that hold a string key. Control runs
        // from the row function to the dictionary function to the table function, and a null table
        // comes back along the same path as a null row.
        TablePlanetEventCondition* tableTablePlanetEventCondition = nullptr;
        // A function rather than a direct assignment, because LoadTableCached takes the address of
        // a callable that clears this pointer.
        void ResetTablePlanetEventCondition() { tableTablePlanetEventCondition = nullptr; }
    }  // namespace

    TablePlanetEventCondition* TableAccess::GetTablePlanetEventCondition() {
        return LoadTableCached<TablePlanetEventCondition>("TablePlanetEventCondition", tableTablePlanetEventCondition, &ResetTablePlanetEventCondition);
    }

    const SerializeDictionaryString<TablePlanetEventConditionData>* TableAccess::TablePlanetEventConditionDictionary() {
        TablePlanetEventCondition* table = GetTablePlanetEventCondition();
        // Points at the dictionary inside the table, so it is useful only while that table lives.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetEventConditionData>* TableAccess::GetTablePlanetEventConditionDictionary() {
        return TablePlanetEventConditionDictionary();
    }

    const TablePlanetEventConditionData* TableAccess::GetTablePlanetEventConditionData(const std::string& key) {
        const auto* dictionary = TablePlanetEventConditionDictionary();
        // An empty key is refused here, so a row stored under "" could not be fetched this way.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetEventConditionData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
