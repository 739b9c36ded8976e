// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableCapsuleGroupData.h"

namespace Tamborel::Table {
    // Provides the TableCapsuleGroupData dictionary to users of the ITableT base, with no checks
    // or conversion of its own.
    class TableCapsuleGroup : public ITableT<TableCapsuleGroupData> {
    private:
        SerializeDictionaryString<TableCapsuleGroupData> _tableDatas;

    public:
        SerializeDictionaryString<TableCapsuleGroupData>& tableDatas() override { return _tableDatas; }
        // The const overload protects the rows from callers that hold a const table.
        const SerializeDictionaryString<TableCapsuleGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
