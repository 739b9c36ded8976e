// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableItemData.h"

namespace Tamborel::Table {
    // Keeps TableItemData rows by string key, with their lifetime tied to the table object.
    class TableItem : public ITableT<TableItemData> {
    private:
        SerializeDictionaryString<TableItemData> _tableDatas;

    public:
        // Gives write access to the rows, also when called through the base type.
        SerializeDictionaryString<TableItemData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableItemData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
