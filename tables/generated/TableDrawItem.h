// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableDrawItemData.h"

namespace Tamborel::Table {
    // Keeps the TableDrawItemData rows and lends them out by reference; ownership stays with the
    // table, so callers must not use the dictionary after the table is destroyed.
    class TableDrawItem : public ITableT<TableDrawItemData> {
    private:
        SerializeDictionaryString<TableDrawItemData> _tableDatas;

    public:
        SerializeDictionaryString<TableDrawItemData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableDrawItemData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
