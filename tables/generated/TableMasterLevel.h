// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableMasterLevelData.h"

namespace Tamborel::Table {
    // Implements the table interface for TableMasterLevelData with one owned dictionary.
    class TableMasterLevel : public ITableT<TableMasterLevelData> {
    private:
        SerializeDictionaryString<TableMasterLevelData> _tableDatas;

    public:
        // The reference stays bound to this table's member, so it must be dropped before the table
        // is destroyed.
        SerializeDictionaryString<TableMasterLevelData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableMasterLevelData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
