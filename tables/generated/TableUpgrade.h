// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableUpgradeData.h"

namespace Tamborel::Table {
    // Stores the TableUpgradeData entries for ITableT callers; the registry lists it as "Upgrade".
    class TableUpgrade : public ITableT<TableUpgradeData> {
    private:
        SerializeDictionaryString<TableUpgradeData> _tableDatas;

    public:
        // Keep the result as a reference when editing, since changes to a copy would not reach the
        // table.
        SerializeDictionaryString<TableUpgradeData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableUpgradeData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
