// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableBuildingStatData.h"

namespace Tamborel::Table {
    // Owns the TableBuildingStatData rows, keyed by string, for use through ITableT.
    class TableBuildingStat : public ITableT<TableBuildingStatData> {
    private:
        SerializeDictionaryString<TableBuildingStatData> _tableDatas;

    public:
        // Needs a non-const table; the caller gets the stored dictionary and can fill or edit it
        // in place.
        SerializeDictionaryString<TableBuildingStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableBuildingStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
