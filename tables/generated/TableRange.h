// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableRangeData.h"

namespace Tamborel::Table {
    // Owns the TableRangeData entries and serves them through ITableT; its registry row is
    // "Range".
    class TableRange : public ITableT<TableRangeData> {
    private:
        SerializeDictionaryString<TableRangeData> _tableDatas;

    public:
        // Writes through this reference are seen by later calls of either overload, as both return
        // one member.
        SerializeDictionaryString<TableRangeData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableRangeData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
