// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableStatData.h"

namespace Tamborel::Table {
    // Owns the TableStatData entries and lends them out through ITableT; the registry lists it as
    // "Stat".
    class TableStat : public ITableT<TableStatData> {
    private:
        SerializeDictionaryString<TableStatData> _tableDatas;

    public:
        // Picked on a non-const table, even by a caller that only means to read.
        SerializeDictionaryString<TableStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
