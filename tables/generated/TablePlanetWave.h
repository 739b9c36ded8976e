// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetWaveData.h"

namespace Tamborel::Table {
    // Binds TablePlanetWaveData to the ITableT interface and owns its entries; the registry makes
    // it for "PlanetWave".
    class TablePlanetWave : public ITableT<TablePlanetWaveData> {
    private:
        SerializeDictionaryString<TablePlanetWaveData> _tableDatas;

    public:
        // Returns a reference, not a copy, so a caller can fill the table in place.
        SerializeDictionaryString<TablePlanetWaveData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetWaveData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
