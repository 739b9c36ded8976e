// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableTargetData.h"

namespace Tamborel::Table {
    // Stores the TableTargetData entries reached through ITableT; the registry's "Target" row
    // creates it.
    class TableTarget : public ITableT<TableTargetData> {
    private:
        SerializeDictionaryString<TableTargetData> _tableDatas;

    public:
        // Overrides the interface's accessor, so code holding only ITableT of this entry type can
        // fill the table.
        SerializeDictionaryString<TableTargetData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableTargetData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
