// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableLevelData.h"

namespace Tamborel::Table {
    // Stores TableLevelData rows by string key and serves them through ITableT; the key is text
    // even where callers may start from a number.
    class TableLevel : public ITableT<TableLevelData> {
    private:
        SerializeDictionaryString<TableLevelData> _tableDatas;

    public:
        SerializeDictionaryString<TableLevelData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableLevelData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
