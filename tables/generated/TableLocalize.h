// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableLocalizeData.h"

namespace Tamborel::Table {
    // Owns the TableLocalizeData rows, found by string key.
    class TableLocalize : public ITableT<TableLocalizeData> {
    private:
        SerializeDictionaryString<TableLocalizeData> _tableDatas;

    public:
        SerializeDictionaryString<TableLocalizeData>& tableDatas() override { return _tableDatas; }
        // Returns the whole dictionary; choosing a row and handling a key that is absent are left
        // to the caller.
        const SerializeDictionaryString<TableLocalizeData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
