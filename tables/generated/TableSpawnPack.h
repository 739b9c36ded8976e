// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSpawnPackData.h"

namespace Tamborel::Table {
    // Owns the TableSpawnPackData entries, apart from those of TableSpawnGroup, and is registered
    // as "SpawnPack".
    class TableSpawnPack : public ITableT<TableSpawnPackData> {
    private:
        // Held by value, so destroying the table frees the entries and ends references to them.
        SerializeDictionaryString<TableSpawnPackData> _tableDatas;

    public:
        SerializeDictionaryString<TableSpawnPackData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSpawnPackData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
