// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableProjectileStatData.h"

namespace Tamborel::Table {
    // Stores the TableProjectileStatData entries, a separate type and table from TableProjectile,
    // and is registered as "ProjectileStat".
    class TableProjectileStat : public ITableT<TableProjectileStatData> {
    private:
        SerializeDictionaryString<TableProjectileStatData> _tableDatas;

    public:
        // The caller gets the stored dictionary; binding the result to a plain auto variable would
        // copy it instead.
        SerializeDictionaryString<TableProjectileStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableProjectileStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
