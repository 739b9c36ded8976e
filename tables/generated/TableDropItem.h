// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableDropItemData.h"

namespace Tamborel::Table {
    // Ties TableDropItemData to ITableT and owns its rows; a const table yields a read-only
    // dictionary, while a non-const one yields the same dictionary open to changes.
    class TableDropItem : public ITableT<TableDropItemData> {
    private:
        SerializeDictionaryString<TableDropItemData> _tableDatas;

    public:
        SerializeDictionaryString<TableDropItemData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableDropItemData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
