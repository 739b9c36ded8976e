// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableStarUpData.h"

namespace Tamborel::Table {
    // Keeps the TableStarUpData entries for ITableT callers; the registry row "StarUp" creates it.
    class TableStarUp : public ITableT<TableStarUpData> {
    private:
        SerializeDictionaryString<TableStarUpData> _tableDatas;

    public:
        SerializeDictionaryString<TableStarUpData>& tableDatas() override { return _tableDatas; }
        // The const return type stops a reader from changing the table through the reference it is
        // given.
        const SerializeDictionaryString<TableStarUpData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
