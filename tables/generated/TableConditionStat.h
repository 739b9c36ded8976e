// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableConditionStatData.h"

namespace Tamborel::Table {
    // Stores TableConditionStatData rows by string key as a member of the table object.
    class TableConditionStat : public ITableT<TableConditionStatData> {
    private:
        SerializeDictionaryString<TableConditionStatData> _tableDatas;

    public:
        // Being virtual, this also returns these rows when called through a reference to the
        // ITableT base.
        SerializeDictionaryString<TableConditionStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableConditionStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
