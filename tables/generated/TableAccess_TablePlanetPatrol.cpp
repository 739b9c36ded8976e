// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetPatrol.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetPatrol.h"

namespace Tamborel::Table {
    namespace {
        // Fetches the TablePlanetPatrol table and serves its dictionary and keyed rows. The
        // functions build on one another, so how the table is obtained is decided in
        // GetTablePlanetPatrol alone.
        TablePlanetPatrol* tableTablePlanetPatrol = nullptr;
        // Passed by address to LoadTableCached, so its signature must remain a plain function
        // without arguments.
        void ResetTablePlanetPatrol() { tableTablePlanetPatrol = nullptr; }
    }  // namespace

    TablePlanetPatrol* TableAccess::GetTablePlanetPatrol() {
        return LoadTableCached<TablePlanetPatrol>("TablePlanetPatrol", tableTablePlanetPatrol, &ResetTablePlanetPatrol);
    }

    const SerializeDictionaryString<TablePlanetPatrolData>* TableAccess::TablePlanetPatrolDictionary() {
        TablePlanetPatrol* table = GetTablePlanetPatrol();
        // The conditional keeps tableDatas from being called on a null table.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetPatrolData>* TableAccess::GetTablePlanetPatrolDictionary() {
        return TablePlanetPatrolDictionary();
    }

    const TablePlanetPatrolData* TableAccess::GetTablePlanetPatrolData(const std::string& key) {
        const auto* dictionary = TablePlanetPatrolDictionary();
        // The empty-key test comes after the dictionary request, so it does not avoid loading.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetPatrolData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
