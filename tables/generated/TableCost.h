// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableCostData.h"

namespace Tamborel::Table {
    // Holds TableCostData rows in one string-keyed dictionary that belongs to the table.
    class TableCost : public ITableT<TableCostData> {
    private:
        SerializeDictionaryString<TableCostData> _tableDatas;

    public:
        SerializeDictionaryString<TableCostData>& tableDatas() override { return _tableDatas; }
        // A reference, not a snapshot, so later changes to the table show through it.
        const SerializeDictionaryString<TableCostData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
