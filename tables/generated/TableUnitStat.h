// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableUnitStatData.h"

namespace Tamborel::Table {
    // Owns the TableUnitStatData entries offered through ITableT; the registry row "UnitStat"
    // builds it.
    class TableUnitStat : public ITableT<TableUnitStatData> {
    private:
        // Belongs to this object alone; a second UnitStat table from the registry has its own.
        SerializeDictionaryString<TableUnitStatData> _tableDatas;

    public:
        SerializeDictionaryString<TableUnitStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableUnitStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
