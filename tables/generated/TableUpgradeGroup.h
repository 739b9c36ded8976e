// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableUpgradeGroupData.h"

namespace Tamborel::Table {
    // Holds the TableUpgradeGroupData entries behind ITableT; the registry's "UpgradeGroup" row
    // creates it.
    class TableUpgradeGroup : public ITableT<TableUpgradeGroupData> {
    private:
        SerializeDictionaryString<TableUpgradeGroupData> _tableDatas;

    public:
        SerializeDictionaryString<TableUpgradeGroupData>& tableDatas() override { return _tableDatas; }
        // Serves const tables from the same member as the writable overload, so the two cannot
        // disagree.
        const SerializeDictionaryString<TableUpgradeGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
