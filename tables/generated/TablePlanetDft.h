// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetDftData.h"

namespace Tamborel::Table {
    // Exposes TablePlanetDftData rows by string key through the ITableT base, so generic table
    // code can work on them without knowing this class.
    class TablePlanetDft : public ITableT<TablePlanetDftData> {
    private:
        // Lives and dies with the table object.
        SerializeDictionaryString<TablePlanetDftData> _tableDatas;

    public:
        SerializeDictionaryString<TablePlanetDftData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetDftData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
