// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSampleData.h"

namespace Tamborel::Table {
    class TableSample : public ITableT<TableSampleData> {
    private:
        SerializeDictionaryString<TableSampleData> _tableDatas;

    public:
        // Both overloads return the stored dictionary itself, not a copy. Changes made through
        // this one therefore alter the table's own rows, while the const one below gives read
        // access.
        SerializeDictionaryString<TableSampleData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSampleData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
