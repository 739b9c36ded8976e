// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableGrowthData.h"

namespace Tamborel::Table {
    // Holds TableGrowthData rows for the generic table interface, and returns the live dictionary
    // from both accessors, so a caller that needs an independent set must copy it.
    class TableGrowth : public ITableT<TableGrowthData> {
    private:
        SerializeDictionaryString<TableGrowthData> _tableDatas;

    public:
        SerializeDictionaryString<TableGrowthData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableGrowthData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
