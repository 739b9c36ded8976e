// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableUnitData.h"

namespace Tamborel::Table {
    // Keeps the TableUnitData entries and serves them through ITableT; the registry creates it for
    // "Unit".
    class TableUnit : public ITableT<TableUnitData> {
    private:
        SerializeDictionaryString<TableUnitData> _tableDatas;

    public:
        // Lends the dictionary without giving it up: the table remains its owner.
        SerializeDictionaryString<TableUnitData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableUnitData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
