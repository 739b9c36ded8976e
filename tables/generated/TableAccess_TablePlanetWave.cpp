// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableAccess_TablePlanetWave.h"

#include "tables/TableAsset.h"
#include "tables/generated/TablePlanetWave.h"

namespace Tamborel::Table {
    namespace {
        // Turns a string key into a TablePlanetWave row by way of the table and its dictionary.
        // Failure to obtain the table is reported by null, not by an exception raised here.
        TablePlanetWave* tableTablePlanetWave = nullptr;
        // Forgets the table without freeing it.
        void ResetTablePlanetWave() { tableTablePlanetWave = nullptr; }
    }  // namespace

    TablePlanetWave* TableAccess::GetTablePlanetWave() {
        return LoadTableCached<TablePlanetWave>("TablePlanetWave", tableTablePlanetWave, &ResetTablePlanetWave);
    }

    const SerializeDictionaryString<TablePlanetWaveData>* TableAccess::TablePlanetWaveDictionary() {
        TablePlanetWave* table = GetTablePlanetWave();
        return table ? &table->tableDatas() : nullptr;
    }

    const SerializeDictionaryString<TablePlanetWaveData>* TableAccess::GetTablePlanetWaveDictionary() {
        // Adds no check or caching of its own; both dictionary names behave alike.
        return TablePlanetWaveDictionary();
    }

    const TablePlanetWaveData* TableAccess::GetTablePlanetWaveData(const std::string& key) {
        const auto* dictionary = TablePlanetWaveDictionary();
        // Order matters only against the next call: TryGet must not be reached with a null
        // dictionary.
        if (dictionary == nullptr || key.empty()) return nullptr;
        // Not Find TablePlanetWaveData // KeyName : key
        return dictionary->TryGet(key);
    }
}  // namespace Tamborel::Table
