// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    // Declares TablePlanetWave lookups that return pointers, so including code compiles without
    // the definitions of the table and row.
    class TablePlanetWave;
    class TablePlanetWaveData;

    namespace TableAccess {
        TablePlanetWave* GetTablePlanetWave();
        const SerializeDictionaryString<TablePlanetWaveData>* TablePlanetWaveDictionary();
        const SerializeDictionaryString<TablePlanetWaveData>* GetTablePlanetWaveDictionary();
        // The result is borrowed from the table's data; do not delete it, and expect null.
        const TablePlanetWaveData* GetTablePlanetWaveData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
