// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanet.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanet.h"

namespace Tamborel::Table {
    namespace {
        // Provides the TablePlanet table, its dictionary and single rows, all drawn from one table
        // pointer private to this translation unit.
        TablePlanet* tableTablePlanet = nullptr;
        // Drops the reference only; whoever owns the table remains responsible for its lifetime.
        void ResetTablePlanet() { tableTablePlanet = nullptr; }
    }  // namespace

    TablePlanet* TableAccess::GetTablePlanet() {
        return LoadTableCached<TablePlanet>("TablePlanet", tableTablePlanet, &ResetTablePlanet);
    }

    const SerializeDictionaryString<TablePlanetData>* TableAccess::TablePlanetDictionary() {
        TablePlanet* table = GetTablePlanet();
        // The returned pointer refers to data reached through the table, not to a copy, so do not
        // delete it.
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetData>* TableAccess::GetTablePlanetDictionary() {
        return TablePlanetDictionary();
    }

    const TablePlanetData* TableAccess::GetTablePlanetData(const std::string& key) {
        const auto* dictionary = TablePlanetDictionary();
        // A null result does not say whether the table or the key was the problem.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
