// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableContentData.h"

namespace Tamborel::Table {
    // Carries the TableContentData rows for the generic table interface, returning the stored
    // dictionary itself, so edits through the mutable accessor are visible to later readers of the
    // same table.
    class TableContent : public ITableT<TableContentData> {
    private:
        SerializeDictionaryString<TableContentData> _tableDatas;

    public:
        SerializeDictionaryString<TableContentData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableContentData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
