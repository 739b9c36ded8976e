// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableTargetStatData.h"

namespace Tamborel::Table {
    // Owns the TableTargetStatData entries, a different type from TableTarget's, and is registered
    // as "TargetStat".
    class TableTargetStat : public ITableT<TableTargetStatData> {
    private:
        SerializeDictionaryString<TableTargetStatData> _tableDatas;

    public:
        SerializeDictionaryString<TableTargetStatData>& tableDatas() override { return _tableDatas; }
        // Refers to the live member, so later writes to the table show through a reference already
        // held.
        const SerializeDictionaryString<TableTargetStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
