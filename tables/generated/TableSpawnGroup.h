// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSpawnGroupData.h"

namespace Tamborel::Table {
    // Stores the TableSpawnGroupData entries behind ITableT; the registry makes it for the sheet
    // name "SpawnGroup".
    class TableSpawnGroup : public ITableT<TableSpawnGroupData> {
    private:
        SerializeDictionaryString<TableSpawnGroupData> _tableDatas;

    public:
        // Changes made through the reference take effect at once, with no step to store them back.
        SerializeDictionaryString<TableSpawnGroupData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSpawnGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
