// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableExpData.h"

namespace Tamborel::Table {
    // Stores the TableExpData rows under string keys, so a numeric key has to be turned into
    // matching text before it can be used for a lookup.
    class TableExp : public ITableT<TableExpData> {
    private:
        SerializeDictionaryString<TableExpData> _tableDatas;

    public:
        SerializeDictionaryString<TableExpData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableExpData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
