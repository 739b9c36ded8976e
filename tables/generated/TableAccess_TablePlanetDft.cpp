// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetDft.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetDft.h"

namespace Tamborel::Table {
    namespace {
        // Resolves string keys to TablePlanetDft rows in three steps: obtain the table, take its
        // dictionary, then look up the key. Null at either of the first two steps ends the lookup
        // with null.
        TablePlanetDft* tableTablePlanetDft = nullptr;
        void ResetTablePlanetDft() { tableTablePlanetDft = nullptr; }
    }  // namespace

    TablePlanetDft* TableAccess::GetTablePlanetDft() {
        // The string names the table to load and must stay matched with the template type.
        return LoadTableCached<TablePlanetDft>("TablePlanetDft", tableTablePlanetDft, &ResetTablePlanetDft);
    }

    const SerializeDictionaryString<TablePlanetDftData>* TableAccess::TablePlanetDftDictionary() {
        TablePlanetDft* table = GetTablePlanetDft();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetDftData>* TableAccess::GetTablePlanetDftDictionary() {
        return TablePlanetDftDictionary();
    }

    const TablePlanetDftData* TableAccess::GetTablePlanetDftData(const std::string& key) {
        const auto* dictionary = TablePlanetDftDictionary();
        // For example, key "" returns null here without reaching TryGet, even if the dictionary
        // exists.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetDftData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
